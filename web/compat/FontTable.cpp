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
};

namespace {

struct FontEntry {
    const char* family;  // the family the file holds
    const char* file;
};

// The default (first) entry is what a family without a file of its own falls back to.
constexpr FontEntry kFonts[] = {
    {"Liberation Sans", "/fonts/LiberationSans-Regular.ttf"},
    {"DejaVu Serif", "/fonts/DejaVuSerif.ttf"},
};

// Generic and metric-compatible names, answered with another family's file (a substitute).
struct Alias {
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"sans-serif", "Liberation Sans"}, {"sans", "Liberation Sans"}, {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},  {"serif", "DejaVu Serif"},   {"Times New Roman", "DejaVu Serif"},
    {"Liberation Serif", "DejaVu Serif"},
};

const FontEntry* entryFor(const std::string& family) {
    for (const FontEntry& e : kFonts) {
        if (strcasecmp(e.family, family.c_str()) == 0) return &e;
    }
    for (const Alias& a : kAliases) {
        if (strcasecmp(a.name, family.c_str()) == 0) return entryFor(a.family);
    }
    return &kFonts[0];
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
    const FontEntry* entry = entryFor(pattern->family);
    auto* match = new _FcPattern{entry->family, entry->file};
    if (result) *result = FcResultMatch;
    return match;
}

}  // extern "C"
