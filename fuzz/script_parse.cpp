#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/NodeDump.h"
#include "automation/NodeSelector.h"
#include "automation/Script.h"
#include "engine/base/JsonText.h"
#include "fuzz/FuzzQuiet.h"

// Reads arbitrary bytes as an automation script. Whatever parses must hold together: every
// command's numbers in range, every key a key and every pad command a button or an axis in
// range, every selector reading back as itself, and messages and JSON
// quoting of its lines free of raw control characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = tarnwick::ScriptParser::parse(text, "fuzz.tws");
    if (result.error) {
        const std::string message = tarnwick::ScriptParser::formatError("fuzz.tws", result.error->line,
                                                                        result.error->text, result.error->message);
        for (unsigned char c : message) {
            if (c < 0x20) std::abort();
        }
        return 0;
    }
    using Kind = tarnwick::ScriptCommand::Kind;
    for (const auto& command : result.script->commands) {
        if ((command.kind == Kind::Wait || command.kind == Kind::Drag) &&
            !(command.seconds >= 0.f && command.seconds <= tarnwick::ScriptParser::kMaxSeconds)) {
            std::abort();
        }
        if (command.touchId < 0 || command.touchId > tarnwick::ScriptParser::kMaxTouchId) std::abort();
        // A key names a key; a pad command a button or an axis held within its range.
        if (command.kind == Kind::Key && command.sdlKey == 0) std::abort();
        if (command.kind == Kind::Pad) {
            if ((command.padButton >= 0) == (command.padAxis >= 0)) std::abort();
            if (!(command.axisValue >= -1.f && command.axisValue <= 1.f)) std::abort();
        }
        if (command.kind == Kind::TapNode) {
            if (!command.selector) std::abort();
            std::string error;
            const auto again = tarnwick::NodeSelector::parse(command.selector->toString(), error);
            if (!again || again->kind != command.selector->kind || again->value != command.selector->value ||
                again->tags != command.selector->tags) {
                std::abort();
            }
        }
        for (unsigned char c : tw::jsonQuote(command.text)) {
            if (c < 0x20) std::abort();
        }
    }
    return 0;
}
