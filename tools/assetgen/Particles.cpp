// Particle effects of the play scene (finds, skill finds, hints) and their small textures.

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

// One emitter's keys, written in plist order as given; numbers become <integer> or <real>.
using Keys = std::vector<std::pair<std::string, double>>;

// A whole value becomes an integer element and anything else a real: 36 gives
// <integer>36</integer>, 0.12 gives <real>0.12</real>. The 1e9 bound keeps the cast to long long
// in range, and larger values go through the real branch.
std::string number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e9)
        return "<integer>" + std::to_string(static_cast<long long>(v)) + "</integer>";
    std::ostringstream out;
    // The classic locale fixes the decimal separator as a point. Under a global locale with a
    // decimal comma, 0.12 could otherwise come out as 0,12, which a plist reader would not take as
    // a number.
    out.imbue(std::locale::classic());
    out.precision(6);
    out << v;
    return "<real>" + out.str() + "</real>";
}

// The document is built in memory first, then written in one go. Key names and the texture name go
// into the XML unescaped, so they must not contain characters such as & or <. The texture is the
// one string value and is added after the numeric keys, which is why it is a separate parameter
// and not part of Keys.
bool writeEmitter(const std::string& path, const Keys& keys, const std::string& texture, std::string* error) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) xml << "\t<key>" << key << "</key>\n\t" << number(value) << "\n";
    xml << "\t<key>textureFileName</key>\n\t<string>" << texture << "</string>\n";
    xml << "</dict>\n</plist>\n";
    const std::string text = xml.str();
    // Binary mode keeps the \n line ends as they are on platforms that would otherwise translate
    // them, so the file holds exactly the bytes of text.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    return true;
}

// The first four values are the starting red, green, blue and alpha, the next four the finishing
// ones. The spread goes to the three starting colour channels alone; alpha and the finish get no
// variance, so particles begin in differing shades and end on the same colour. For the tap burst,
// a starting green of 0.85 with a spread of 0.1 ranges from 0.75 to 0.95.
Keys colours(double r0, double g0, double b0, double a0, double r1, double g1, double b1, double a1, double spread) {
    return {{"startColorRed", r0},
            {"startColorGreen", g0},
            {"startColorBlue", b0},
            {"startColorAlpha", a0},
            {"startColorVarianceRed", spread},
            {"startColorVarianceGreen", spread},
            {"startColorVarianceBlue", spread},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", r1},
            {"finishColorGreen", g1},
            {"finishColorBlue", b1},
            {"finishColorAlpha", a1},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0}};
}

// The left side is taken by value and extended, so the operands stay unchanged and the order of
// keys is kept. Duplicates are not merged: a key present on both sides would be written twice. The
// callers spell out Keys{...} because a bare braced list cannot be an operand of +.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The star is drawn in pure white with varying opacity, leaving the hue to the colours in the
// emitter files. The glow goes down first so that the solid star lies on top of it.
RgbaImage starTexture() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // The gradient's outer radius of 16 is half the 32 pixel canvas, so the glow reaches zero
    // opacity right at the edges and no square outline shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just the one created
    // here. The same pairing of create and destroy is needed for each pattern, or it leaks.
    cairo_pattern_destroy(glow);
    starPath(cr, 16, 16.5, 15, 6);
    // The gradient is still the current source at this point; without this change the star would
    // be filled with the fading glow.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    return c.image();
}

RgbaImage glowTexture() {
    Canvas c(32, 32);
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    // The middle stop lies 5.6 pixels from the centre (0.35 * 16). Opacity falls by 0.4 up to
    // there and by 0.6 over the remaining 10.4 pixels, which gives a bright core with a softer
    // skirt.
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), glow);
    cairo_paint(c.cr());
    cairo_pattern_destroy(glow);
    return c.image();
}

}  // namespace

// The directory has to exist before the writers open files in it. The function stops at the first
// failure, and files already written by then are left in place.
bool generateParticles(const GenContext& context, std::string* error) {
    const std::string dir = context.outRoot + "/particles";
    if (!makeDirectories(dir, error)) return false;
    if (!writePng(dir + "/particle_star.png", starTexture(), error)) return false;
    if (!writePng(dir + "/particle_glow.png", glowTexture(), error)) return false;

    // A short golden burst that falls away.
    const Keys tapCorrect = Keys{{"emitterType", 0},
                                 {"maxParticles", 36},
                                 {"duration", 0.12},
                                 {"particleLifespan", 0.7},
                                 {"particleLifespanVariance", 0.2},
                                 {"angle", 90},
                                 {"angleVariance", 180},
                                 {"speed", 200},
                                 {"speedVariance", 70},
                                 {"gravityx", 0},
                                 {"gravityy", -320},
                                 {"radialAcceleration", 0},
                                 {"radialAccelVariance", 0},
                                 {"tangentialAcceleration", 0},
                                 {"tangentialAccelVariance", 0},
                                 {"sourcePositionx", 0},
                                 {"sourcePositiony", 0},
                                 {"sourcePositionVariancex", 8},
                                 {"sourcePositionVariancey", 8},
                                 {"startParticleSize", 30},
                                 {"startParticleSizeVariance", 10},
                                 {"finishParticleSize", 8},
                                 {"finishParticleSizeVariance", 4},
                                 {"rotationStart", 0},
                                 {"rotationStartVariance", 180},
                                 {"rotationEnd", 180},
                                 {"rotationEndVariance", 180}} +
                            colours(1, 0.85, 0.3, 1, 1, 0.55, 0.1, 0, 0.1) +
                            Keys{{"blendFuncSource", 770}, {"blendFuncDestination", 1}, {"yCoordFlipped", 1}};
    // A bigger, many-coloured swirl of stars for a skill find.
    const Keys skillBonus = Keys{{"emitterType", 0},
                                 {"maxParticles", 90},
                                 {"duration", 0.3},
                                 {"particleLifespan", 1.1},
                                 {"particleLifespanVariance", 0.3},
                                 {"angle", 90},
                                 {"angleVariance", 180},
                                 {"speed", 260},
                                 {"speedVariance", 90},
                                 {"gravityx", 0},
                                 {"gravityy", -180},
                                 {"radialAcceleration", -60},
                                 {"radialAccelVariance", 20},
                                 {"tangentialAcceleration", 120},
                                 {"tangentialAccelVariance", 40},
                                 {"sourcePositionx", 0},
                                 {"sourcePositiony", 0},
                                 {"sourcePositionVariancex", 12},
                                 {"sourcePositionVariancey", 12},
                                 {"startParticleSize", 36},
                                 {"startParticleSizeVariance", 12},
                                 {"finishParticleSize", 10},
                                 {"finishParticleSizeVariance", 4},
                                 {"rotationStart", 0},
                                 {"rotationStartVariance", 180},
                                 {"rotationEnd", 360},
                                 {"rotationEndVariance", 180}} +
                            colours(0.8, 0.6, 0.9, 1, 1, 0.9, 0.4, 0, 0.35) +
                            Keys{{"blendFuncSource", 770}, {"blendFuncDestination", 1}, {"yCoordFlipped", 1}};
    // A ring of light that closes in on the hinted object.
    const Keys hint = Keys{{"emitterType", 1},
                           {"maxParticles", 60},
                           {"duration", 1.2},
                           {"particleLifespan", 0.9},
                           {"particleLifespanVariance", 0.1},
                           {"angle", 0},
                           {"angleVariance", 180},
                           {"maxRadius", 140},
                           {"maxRadiusVariance", 20},
                           {"minRadius", 6},
                           {"minRadiusVariance", 0},
                           {"rotatePerSecond", 160},
                           {"rotatePerSecondVariance", 30},
                           {"sourcePositionx", 0},
                           {"sourcePositiony", 0},
                           {"sourcePositionVariancex", 0},
                           {"sourcePositionVariancey", 0},
                           {"startParticleSize", 34},
                           {"startParticleSizeVariance", 8},
                           {"finishParticleSize", 14},
                           {"finishParticleSizeVariance", 4},
                           {"rotationStart", 0},
                           {"rotationStartVariance", 0},
                           {"rotationEnd", 0},
                           {"rotationEndVariance", 0}} +
                      colours(0.55, 0.85, 1, 0.9, 1, 1, 0.7, 0, 0.1) +
                      Keys{{"blendFuncSource", 770}, {"blendFuncDestination", 1}, {"yCoordFlipped", 1}};
    // The emitter files name their texture without a path, and both kinds of file are written to
    // the same directory, so a renamed texture must be changed here and in its writePng call. The
    // two bursts share the star. They use emitterType 0 with speed and gravity keys, whereas the
    // hint uses emitterType 1 with radius keys, so changing an effect's type means exchanging that
    // group of keys as well.
    return writeEmitter(dir + "/tap_correct.plist", tapCorrect, "particle_star.png", error) &&
           writeEmitter(dir + "/skill_bonus.plist", skillBonus, "particle_star.png", error) &&
           writeEmitter(dir + "/hint.plist", hint, "particle_glow.png", error);
}

}  // namespace assetgen
