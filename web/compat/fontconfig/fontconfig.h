// The part of fontconfig's interface the engine's labels use, for the web build: there is no
// fontconfig in the browser, so families resolve through a small table of font files shipped
// in the page's data (FontTable.cpp).
#pragma once

typedef unsigned char FcChar8;
typedef int FcBool;
#define FcFalse 0
#define FcTrue 1

#define FC_FAMILY "family"
#define FC_SCALABLE "scalable"
#define FC_FILE "file"
#define FC_WEIGHT "weight"
#define FC_WEIGHT_REGULAR 80
#define FC_WEIGHT_BOLD 200

typedef enum { FcMatchPattern, FcMatchFont, FcMatchScan } FcMatchKind;
typedef enum { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId, FcResultOutOfMemory } FcResult;

typedef struct _FcPattern FcPattern;
typedef struct _FcConfig FcConfig;

#ifdef __cplusplus
extern "C" {
#endif
FcBool FcInit(void);
FcPattern* FcPatternCreate(void);
void FcPatternDestroy(FcPattern* pattern);
FcBool FcPatternAddString(FcPattern* pattern, const char* object, const FcChar8* value);
FcBool FcPatternAddBool(FcPattern* pattern, const char* object, FcBool value);
FcBool FcPatternAddInteger(FcPattern* pattern, const char* object, int value);
FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int index, FcChar8** value);
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* pattern);
FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result);
#ifdef __cplusplus
}
#endif
