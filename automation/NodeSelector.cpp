#include "automation/NodeSelector.h"

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Sprite.h"

namespace tarnwick {

namespace {

bool parseTag(const std::string& text, int& tag) {
    if (text.empty() || text.size() > 11) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L) return false;
    tag = int(v);
    return true;
}

// Drawing order with hidden subtrees skipped (a hidden node hides all it holds).
tw::Node* walkVisible(tw::Node* node, const std::function<bool(tw::Node*)>& visit) {
    if (!node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (tw::Node* found = walkVisible(children[i], visit)) return found;
    }
    if (visit(node)) return node;
    for (; i < children.size(); ++i) {
        if (tw::Node* found = walkVisible(children[i], visit)) return found;
    }
    return nullptr;
}

tw::Node* findTagPath(tw::Node* node, const std::vector<int>& tags, size_t depth) {
    if (depth == tags.size()) return node;
    const auto& children = node->getChildren();
    // Children with negative z are drawn first, the others after their parent: the same order
    // as getChildren, which is sorted by z.
    for (tw::Node* child : children) {
        if (child->getTag() != tags[depth] || !child->isVisible()) continue;
        if (tw::Node* found = findTagPath(child, tags, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

std::optional<NodeSelector> NodeSelector::parse(const std::string& text, std::string& error) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) {
        error = "'" + text + "' is not a selector (frame:NAME, name:NAME, tag:T/T/T or text:TEXT)";
        return std::nullopt;
    }
    const std::string kind = text.substr(0, colon);
    NodeSelector s;
    s.value = text.substr(colon + 1);
    if (kind == "frame") s.kind = Kind::Frame;
    else if (kind == "name") s.kind = Kind::Name;
    else if (kind == "text") s.kind = Kind::Text;
    else if (kind == "tag") s.kind = Kind::TagPath;
    else {
        error = "unknown selector kind '" + kind + "' (frame, name, tag or text)";
        return std::nullopt;
    }
    if (s.value.empty()) {
        error = "selector '" + text + "' names nothing";
        return std::nullopt;
    }
    if (s.kind == Kind::TagPath) {
        size_t start = 0;
        while (true) {
            size_t slash = s.value.find('/', start);
            std::string part = s.value.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            int tag = 0;
            if (!parseTag(part, tag)) {
                error = "tag path '" + s.value + "' has '" + part + "', which is not a whole number";
                return std::nullopt;
            }
            s.tags.push_back(tag);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    return s;
}

std::string NodeSelector::toString() const {
    switch (kind) {
        case Kind::Frame:
            return "frame:" + value;
        case Kind::Name:
            return "name:" + value;
        case Kind::TagPath:
            return "tag:" + value;
        case Kind::Text:
            return "text:" + value;
    }
    return value;
}

bool NodeSelector::matches(const tw::Node* node) const {
    switch (kind) {
        case Kind::Frame:
            if (auto* sprite = dynamic_cast<const tw::Sprite*>(node)) return sprite->getSpriteFrameName() == value;
            if (auto* button = dynamic_cast<const tw::PictureButton*>(node)) {
                auto* normal = dynamic_cast<const tw::Sprite*>(button->getNormalImage());
                return normal && normal->getSpriteFrameName() == value;
            }
            return false;
        case Kind::Name:
            return node->getName() == value;
        case Kind::Text: {
            auto* label = dynamic_cast<const tw::Label*>(node);
            return label && label->getString() == value;
        }
        case Kind::TagPath:
            return false;
    }
    return false;
}

tw::Node* NodeSelector::findIn(tw::Node* scene) const {
    if (!scene) return nullptr;
    if (!tw::NodeQuery::isVisibleWithAncestors(scene)) return nullptr;
    if (kind == Kind::TagPath) return findTagPath(scene, tags, 0);
    return walkVisible(scene, [this](tw::Node* n) { return matches(n); });
}

}  // namespace tarnwick
