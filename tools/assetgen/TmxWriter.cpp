/*
 * Checks the sizes and object ids, builds the layers as text in memory, and writes the file in one
 * call at the end, so rejected input leaves an existing map untouched. Objects without an id are
 * numbered while the groups are written. The map's start tag needs the number after the last one
 * used, so it is finished after the body and put in front of it.
 */
#include "tools/assetgen/TmxWriter.h"

#include <map>
#include <sstream>

#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

bool writeTmx(const std::string& path, int width, int height, int tileWidth, int tileHeight,
              const std::vector<TmxGroup>& groups, std::string* error, const TmxImageLayer* image) {
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) {
        return fail(error, path + ": map and tile sizes must be positive");
    }
    // Objects without an id get the next free one; given ids must not repeat.
    int maxId = 0;
    // Counts how often each given id was seen. The post-increment yields the old count, so the
    // first use passes and the second fails.
    std::map<int, int> used;
    for (const TmxGroup& g : groups) {
        for (const TmxObject& o : g.objects) {
            if (o.id < 0) return fail(error, path + ": negative object id");
            if (o.id > 0 && used[o.id]++) return fail(error, path + ": object id " + std::to_string(o.id) + " repeats");
            maxId = std::max(maxId, o.id);
        }
    }
    // With given ids 3 and 7 and two objects without one, those two get 8 and 9 in group order,
    // and nextobjectid becomes 10.
    int nextId = maxId + 1;
    // The tile layer has id 1, the groups follow from 2, and the image takes the last id. Two
    // groups and an image make 4 layers: groups 2 and 3, image 4, nextlayerid 5.
    const int layerCount = 1 + static_cast<int>(groups.size()) + (image ? 1 : 0);

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\""
        << " width=\"" << width << "\" height=\"" << height << "\" tilewidth=\"" << tileWidth << "\" tileheight=\""
        << tileHeight << "\" infinite=\"0\" nextlayerid=\"" << layerCount + 1 << "\"";

    std::ostringstream body;
    // Tiled draws layers in file order, so the image must come first to lie at the bottom,
    // although its id is the highest.
    if (image) {
        body << " <imagelayer id=\"" << layerCount << "\" name=\"" << xmlEscape(image->name, true)
             << "\" locked=\"1\">\n"
             << "  <image source=\"" << xmlEscape(image->source, true) << "\" width=\"" << image->width
             << "\" height=\"" << image->height << "\"/>\n </imagelayer>\n";
    }
    // Widened before multiplying, so that a large map cannot overflow int.
    const long long cells = static_cast<long long>(width) * height;
    body << " <layer id=\"1\" name=\"Tile Layer 1\" width=\"" << width << "\" height=\"" << height << "\">\n";
    if (cells <= 4096) {
        body << "  <data encoding=\"csv\">\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                body << '0';
                // Each cell but the very last is followed by a comma, also at a row's end: a 2 x 2
                // map gives "0,0," and then "0,0".
                if (x + 1 < width || y + 1 < height) body << ',';
            }
            body << '\n';
        }
        body << "</data>\n";
    } else {
        // Large empty layers go compressed, as Tiled would store them.
        std::vector<uint8_t> raw(size_t(cells) * 4, 0), packed;
        if (!zlibCompress(raw, &packed)) return fail(error, path + ": zlib compression failed");
        body << "  <data encoding=\"base64\" compression=\"zlib\">\n   " << base64(packed) << "\n  </data>\n";
    }
    body << " </layer>\n";

    int layerId = 2;
    for (const TmxGroup& g : groups) {
        body << " <objectgroup id=\"" << layerId++ << "\"";
        if (!g.name.empty()) body << " name=\"" << xmlEscape(g.name, true) << "\"";
        body << ">\n";
        for (const TmxObject& o : g.objects) {
            const int id = o.id > 0 ? o.id : nextId++;
            body << "  <object id=\"" << id << "\"";
            if (!o.name.empty()) body << " name=\"" << xmlEscape(o.name, true) << "\"";
            body << " x=\"" << formatNumber(o.x) << "\" y=\"" << formatNumber(o.y) << "\"";
            if (o.width != 0) body << " width=\"" << formatNumber(o.width) << "\"";
            if (o.height != 0) body << " height=\"" << formatNumber(o.height) << "\"";
            if (o.properties.empty()) {
                body << "/>\n";
                continue;
            }
            body << ">\n   <properties>\n";
            for (const auto& [name, typed] : o.properties) {
                const std::string& type = typed.first;
                const std::string& value = typed.second;
                body << "    <property name=\"" << xmlEscape(name, true) << "\"";
                if (!type.empty() && type != "string") body << " type=\"" << xmlEscape(type, true) << "\"";
                // An XML parser turns a raw line break inside an attribute into a space, so a
                // value with several lines is stored as element text.
                if (value.find('\n') != std::string::npos) {
                    body << ">" << xmlEscape(value, false) << "</property>\n";
                } else {
                    body << " value=\"" << xmlEscape(value, true) << "\"/>\n";
                }
            }
            body << "   </properties>\n  </object>\n";
        }
        body << " </objectgroup>\n";
    }
    xml << " nextobjectid=\"" << nextId << "\">\n" << body.str() << "</map>\n";
    return writeText(path, xml.str(), error);
}

}  // namespace assetgen
