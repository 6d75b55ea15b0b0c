// Font lookup for the web build: the families the game asks for map to the free TTF files the
// page ships under /fonts (see web/CMakeLists.txt), with fontconfig's matching rules as the
// engine relies on them: a match names its real family, so a caller that needs that family
// can tell a substitute from the real thing.
#include "web/compat/fontconfig/fontconfig.h"

#include <strings.h>

#include <string>

struct _FcPattern {
    std::string family;
    std::string file;
    int weight = FC_WEIGHT_REGULAR;
};

namespace {

struct FontEntry {
    const char* family;  // the family the file holds
    int weight;
    const char* file;
};

// The first entry of a family is its regular face; the first family is what a family without
// a file of its own falls back to.
constexpr FontEntry kFonts[] = {
    {"DejaVu Sans", FC_WEIGHT_REGULAR, "/fonts/DejaVuSans.ttf"},
    {"DejaVu Sans", FC_WEIGHT_BOLD, "/fonts/DejaVuSans-Bold.ttf"},
};

// Generic and metric-compatible names, answered with another family's file (a substitute).
struct Alias {
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"sans-serif", "DejaVu Sans"},      {"sans", "DejaVu Sans"}, {"Arial", "DejaVu Sans"}, {"Helvetica", "DejaVu Sans"},
    {"Liberation Sans", "DejaVu Sans"},
};

// The family's face nearest the weight (the heaviest not above it, else its regular face).
const FontEntry* faceOf(const char* family, int weight) {
    const FontEntry* best = nullptr;
    for (const FontEntry& e : kFonts) {
        if (strcasecmp(e.family, family) != 0) continue;
        if (!best || (e.weight <= weight && e.weight > best->weight)) best = &e;
    }
    return best;
}

const FontEntry* entryFor(const std::string& family, int weight) {
    if (const FontEntry* e = faceOf(family.c_str(), weight)) return e;
    for (const Alias& a : kAliases) {
        if (strcasecmp(a.name, family.c_str()) == 0) return faceOf(a.family, weight);
    }
    return faceOf(kFonts[0].family, weight);
}

}  // namespace

extern "C" {

FcBool FcInit(void) { return FcTrue; }

FcPattern* FcPatternCreate(void) { return new _FcPattern; }

void FcPatternDestroy(FcPattern* pattern) { delete pattern; }

FcBool FcPatternAddString(FcPattern* pattern, const char* object, const FcChar8* value) {
    if (!pattern || !object || !value) return FcFalse;
    if (std::string(object) == FC_FAMILY && pattern->family.empty()) {
        pattern->family = reinterpret_cast<const char*>(value);
    }
    return FcTrue;
}

FcBool FcPatternAddBool(FcPattern* pattern, const char*, FcBool) { return pattern ? FcTrue : FcFalse; }

FcBool FcPatternAddInteger(FcPattern* pattern, const char* object, int value) {
    if (!pattern || !object) return FcFalse;
    if (std::string(object) == FC_WEIGHT) pattern->weight = value;
    return FcTrue;
}

FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int index, FcChar8** value) {
    if (!pattern || !object || index != 0) return FcResultNoMatch;
    const std::string* field = nullptr;
    if (std::string(object) == FC_FAMILY) field = &pattern->family;
    if (std::string(object) == FC_FILE) field = &pattern->file;
    if (!field || field->empty()) return FcResultNoMatch;
    *value = reinterpret_cast<FcChar8*>(const_cast<char*>(field->c_str()));
    return FcResultMatch;
}

FcBool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return FcTrue; }

void FcDefaultSubstitute(FcPattern*) {}

FcPattern* FcFontMatch(FcConfig*, FcPattern* pattern, FcResult* result) {
    if (!pattern) {
        if (result) *result = FcResultNoMatch;
        return nullptr;
    }
    const FontEntry* entry = entryFor(pattern->family, pattern->weight);
    auto* match = new _FcPattern{entry->family, entry->file, entry->weight};
    if (result) *result = FcResultMatch;
    return match;
}

}  // extern "C"
