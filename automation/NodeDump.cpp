#include "automation/NodeDump.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/assets/FileUtils.h"
#include "engine/base/JsonText.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/ParticleEmitter.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"

namespace tarnwick::NodeDump {

namespace {

std::string number(double value) {
    if (!std::isfinite(value)) return "0";
    // Hundredths are plenty for pixels and keep float noise (511.99998) out of the dumps.
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Texture files are named from the asset root, so dumps do not depend on where the pack is.
std::string relativeToAssetRoot(const std::string& path) {
    std::string root = tw::FileUtils::instance().getAssetRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        return path.substr(root.size() + 1);
    }
    return path;
}

std::string textureNameOf(const tw::Node* node) {
    std::string name;
    if (auto* sprite = dynamic_cast<const tw::Sprite*>(node)) {
        name = sprite->getTextureName();
    } else if (auto* batch = dynamic_cast<const tw::SpriteBatch*>(node)) {
        name = batch->getTexture() ? batch->getTexture()->getKey() : "";
    } else if (auto* emitter = dynamic_cast<const tw::ParticleEmitter*>(node)) {
        name = emitter->getTexture() ? emitter->getTexture()->getKey() : "";
    } else if (auto* bar = dynamic_cast<const tw::ProgressBar*>(node)) {
        name = bar->getSprite() ? bar->getSprite()->getTextureName() : "";
    }
    return relativeToAssetRoot(name);
}

void dumpNode(const tw::Node* node, const tw::View& view, bool ancestorsVisible, int depth, std::string& out) {
    const bool visible = ancestorsVisible && node->isVisible();
    const std::string pad(size_t(depth) * 2, ' ');
    const tw::Rect rect = tw::NodeQuery::screenRectOf(node, view);
    const auto* label = dynamic_cast<const tw::Label*>(node);

    out += pad + "{\"type\": " + tw::jsonQuote(node->getTypeName());
    out += ", \"tag\": " + std::to_string(node->getTag());
    out += ", \"name\": " + tw::jsonQuote(node->getName());
    out += ", \"z\": " + std::to_string(node->getLocalZOrder());
    out += std::string(", \"visible\": ") + (visible ? "true" : "false");
    out += ", \"opacity\": " + std::to_string(int(node->getDisplayedOpacity()));
    out += ", \"frame\": " + tw::jsonQuote(tw::NodeQuery::frameNameOf(node));
    out += ", \"texture\": " + tw::jsonQuote(textureNameOf(node));
    out += ", \"text\": " + tw::jsonQuote(label ? label->getString() : std::string());
    if (label) {
        // The size the text is drawn at on the screen, in pixels: what a reader sees.
        const float height = label->getContentSize().height;
        const double size = height > 0.f ? double(label->getRenderedFontSize()) * rect.size.height / height : 0.0;
        out += ", \"fontSize\": " + number(size);
        // Whether the text is fitted into a box, and if so whether it keeps within it at a size
        // at or above the box's floor.
        const bool fitted = label->getFit().maxWidth > 0.f;
        out += std::string(", \"fitted\": ") + (fitted ? "true" : "false");
        if (fitted) {
            out += std::string(", \"fits\": ") + (label->getTextFit().fits ? "true" : "false");
            out += std::string(", \"legible\": ") + (label->getTextFit().legible ? "true" : "false");
        }
    }
    out += ", \"rect\": {\"x\": " + number(rect.origin.x) + ", \"y\": " + number(rect.origin.y) +
           ", \"w\": " + number(rect.size.width) + ", \"h\": " + number(rect.size.height) + "}";
    if (const auto* scroll = dynamic_cast<const tw::ScrollView*>(node); scroll && scroll->isClippingToBounds()) {
        // The window its children are drawn through, in screen pixels.
        const tw::Size& window = scroll->getViewSize();
        const tw::Rect world = node->getNodeToWorldTransform().apply(tw::Rect(0.f, 0.f, window.width, window.height));
        const tw::Rect clip = view.convertWorldRectToScreen(world);
        out += ", \"clip\": {\"x\": " + number(clip.origin.x) + ", \"y\": " + number(clip.origin.y) +
               ", \"w\": " + number(clip.size.width) + ", \"h\": " + number(clip.size.height) + "}";
    }
    out += ", \"children\": [";
    const auto& children = node->getChildren();
    if (children.empty()) {
        out += "]}";
        return;
    }
    out += "\n";
    for (size_t i = 0; i < children.size(); ++i) {
        dumpNode(children[i], view, visible, depth + 1, out);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}

bool isJsonNumber(const std::string& text) {
    if (text.empty()) return false;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    // from_chars accepts forms JSON does not ("1.", ".5", leading zeros); let those be strings.
    size_t i = text[0] == '-' ? 1 : 0;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    if (text[i] == '0' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') return false;
    size_t dot = text.find('.');
    if (dot != std::string::npos && (dot + 1 >= text.size() || text[dot + 1] < '0' || text[dot + 1] > '9')) {
        return false;
    }
    return true;
}

}  // namespace

std::string dumpNodeTree(const tw::Node* root, const tw::View& view) {
    std::string out;
    if (!root) return "null\n";
    dumpNode(root, view, tw::NodeQuery::isVisibleWithAncestors(root->getParent()), 0, out);
    out += "\n";
    return out;
}

std::string dumpStore(const std::vector<tw::KeyValueStore::Entry>& entries) {
    std::string out = "{\"entries\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        std::string value;
        if (e.type == "bool") {
            value = e.value == "true" ? "true" : "false";
        } else if ((e.type == "int" || e.type == "float" || e.type == "double") && isJsonNumber(e.value)) {
            value = e.value;
        } else {
            value = tw::jsonQuote(e.value);
        }
        out += i ? ",\n  " : "\n  ";
        out += "{\"key\": " + tw::jsonQuote(e.key) + ", \"type\": " + tw::jsonQuote(e.type) + ", \"value\": " + value +
               "}";
    }
    out += entries.empty() ? "]}\n" : "\n]}\n";
    return out;
}

}  // namespace tarnwick::NodeDump
