#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace tw {
class Node;
class View;
}  // namespace tw

namespace tarnwick {

// Names a node of the running scene the way automation scripts do:
//   frame:NAME   a Sprite showing the sprite frame NAME, or a PictureButton whose normal
//                picture is such a Sprite
//   name:NAME    a node named NAME
//   tag:T/T/T    a path of tags from the scene: a child of the scene tagged T, its child
//                tagged T, ...
//   text:TEXT    a Label showing exactly TEXT
// The match is the first visible node (itself and every ancestor visible) in drawing order.
struct NodeSelector {
    enum class Kind { Frame, Name, TagPath, Text };
    Kind kind = Kind::Name;
    std::string value;      // frame name, node name or text (also the tag path as written)
    std::vector<int> tags;  // the tag path (TagPath only)

    // nullopt with `error` set when the text is not a selector.
    static std::optional<NodeSelector> parse(const std::string& text, std::string& error);
    std::string toString() const;

    // Whether `node` itself matches (Frame, Name and Text; a tag path matches by position).
    bool matches(const tw::Node* node) const;
    // The first visible matching node under `scene` (the scene included), or nullptr.
    tw::Node* findIn(tw::Node* scene) const;
};

}  // namespace tarnwick
