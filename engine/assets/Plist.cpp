/*
 * Builds a tree of Values from XML by recursive descent. parsePlist refuses oversized and binary
 * input, has pugixml parse the text, finds the top container and hands it to PlistReader, whose
 * read and readDict call each other for nested containers. The first problem anywhere ends the
 * whole parse, so a partly read tree is not returned. Text is copied into the Values, so the
 * result does not depend on the pugixml document, which dies with the call.
 */
#include "engine/assets/Plist.h"

#include <pugixml.hpp>

#include <climits>
#include <cstring>

#include "engine/assets/DataCodec.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "Plist";
// The reader recurses once per level, so this bounds its use of the stack.
constexpr int kMaxDepth = 64;

struct PlistReader {
    const std::string& name;
    std::string error;

    // Records the first reason with the element's name and byte offset; a null node shows as a
    // question mark at byte 0.
    bool fail(const pugi::xml_node& node, const std::string& reason) {
        if (error.empty()) {
            error = name + ": " + reason + " (in <" + (node ? node.name() : "?") + "> at byte " +
                    std::to_string(node ? node.offset_debug() : 0) + ")";
        }
        return false;
    }

    // Converts one element by its tag name and writes out only on success. The root has depth 0
    // and the children of a container are one deeper. Tags are compared with case, and an unknown
    // one fails instead of being skipped.
    bool read(const pugi::xml_node& node, int depth, Value& out) {
        if (depth > kMaxDepth) return fail(node, "nesting deeper than " + std::to_string(kMaxDepth));
        const char* tag = node.name();
        if (std::strcmp(tag, "dict") == 0) return readDict(node, depth, out);
        if (std::strcmp(tag, "array") == 0) {
            ValueVector items;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                Value item;
                if (!read(child, depth + 1, item)) return false;
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
            return true;
        }
        if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "data") == 0 || std::strcmp(tag, "date") == 0) {
            // child_value() gives an empty string for an empty element, never null, so an empty
            // string element becomes an empty String.
            out = Value(std::string(node.child_value()));
            return true;
        }
        if (std::strcmp(tag, "integer") == 0) {
            std::string_view text = node.child_value();
            // The narrow range is tried first: 7 becomes an Int, while 3000000000 does not fit in
            // int, falls to the wider parse below and becomes a Float.
            if (auto value = codec::parseInteger(text, INT_MIN, INT_MAX)) {
                out = Value(static_cast<int>(*value));
                return true;
            }
            // Integers beyond int still mean a number; keep them approximately.
            if (auto value = codec::parseInteger(text, LLONG_MIN, LLONG_MAX)) {
                out = Value(static_cast<double>(*value));
                return true;
            }
            return fail(node, "malformed integer \"" + std::string(text.substr(0, 40)) + "\"");
        }
        if (std::strcmp(tag, "real") == 0) {
            std::string_view text = node.child_value();
            auto value = codec::parseDouble(text);
            if (!value) return fail(node, "malformed real \"" + std::string(text.substr(0, 40)) + "\"");
            out = Value(*value);
            return true;
        }
        if (std::strcmp(tag, "true") == 0) {
            out = Value(true);
            return true;
        }
        if (std::strcmp(tag, "false") == 0) {
            out = Value(false);
            return true;
        }
        return fail(node, std::string("unknown element <") + tag + ">");
    }

    // Walks the children in pairs: take a key, find the element after it, read that as the value,
    // then resume behind it. Text between the elements is passed over.
    bool readDict(const pugi::xml_node& node, int depth, Value& out) {
        ValueMap map;
        pugi::xml_node child = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0) return fail(child, "value without a key in a dict");
            std::string key = child.child_value();
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            // Two keys in a row, or a key at the very end, are reported here as a missing value;
            // otherwise read would complain about an unknown element.
            if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
                return fail(child, "key \"" + key.substr(0, 80) + "\" has no value");
            }
            Value value;
            if (!read(valueNode, depth + 1, value)) return false;
            if (map.count(key)) TW_LOGW(kTag, "%s: duplicate key \"%s\", the last one wins", name.c_str(), key.c_str());
            map[key] = std::move(value);
            // Moves on to the value, so that the loop's step looks for the next key behind it and
            // not at the value itself.
            child = valueNode;
        }
        out = Value(std::move(map));
        return true;
    }
};

}  // namespace

Result<Value> parsePlist(const std::string& xml, const std::string& name) {
    if (xml.size() > codec::kMaxTextFileBytes) {
        return Result<Value>::failure(name + ": plist larger than " + std::to_string(codec::kMaxTextFileBytes) +
                                      " bytes");
    }
    if (xml.compare(0, 6, "bplist") == 0) return Result<Value>::failure(name + ": binary plists are not supported");
    pugi::xml_document document;
    // The default parse skips the DOCTYPE and expands only the predefined entities, so no DTD
    // is fetched and no entity can blow up.
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) {
        return Result<Value>::failure(name + ": malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                                      parsed.description());
    }
    pugi::xml_node root = document.document_element();
    // The plist wrapper is optional: a bare dict or array is accepted too. Inside the wrapper the
    // first element is taken and later ones are ignored; an empty wrapper leaves root null, which
    // fails below.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                first = child;
                break;
            }
        }
        root = first;
    }
    if (!root || (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0)) {
        return Result<Value>::failure(name + ": the plist's root is not a dict or an array");
    }
    PlistReader reader{name, {}};
    Value value;
    if (!reader.read(root, 0, value)) return Result<Value>::failure(reader.error);
    return value;
}

}  // namespace tw
