/*
 * Prints a node tree as text by walking it depth first, each parent before its children, while
 * every level of the recursion appends to the same string. A line is put together from the class
 * name, a formatted block of fixed fields and up to two optional ones.
 */
#include "app/scene_dump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/node.h"

namespace app {
namespace {

void dumpNode(const engine::Node& node, int depth, const PictureNamer& picture, std::string& out) {
    const engine::Size& size = node.getContentSize();
    const engine::Rect box =
        node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    // Only numbers and fixed words go through this buffer, and snprintf cuts rather than overruns
    // it. Class, picture and node names can be of any length, so they are appended to the string
    // directly.
    char line[256];
    std::snprintf(line, sizeof line, " tag=%d z=%d %s rect=(%.1f,%.1f %.1fx%.1f)", node.getTag(),
                  node.getLocalZOrder(), node.isVisible() ? "visible" : "hidden",
                  static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                  static_cast<double>(box.size.width), static_cast<double>(box.size.height));
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += nodeClassName(node);
    out += line;
    if (picture) {
        if (std::string name = picture(node); !name.empty()) {
            out += " picture=" + name;
        }
    }
    if (!node.getName().empty()) {
        out += " name=" + node.getName();
    }
    out += '\n';
    for (const auto& child : node.getChildren()) {
        dumpNode(*child, depth + 1, picture, out);
    }
}

}  // namespace

std::string nodeClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangled name lives in malloc memory, so it is copied into the string before free
    // releases it. On failure the mangled name is returned instead.
    std::string result = status == 0 && name != nullptr ? name : mangled;
    std::free(name);
    return result;
}

std::string dumpSceneTree(const engine::Node& root, const PictureNamer& picture) {
    std::string out;
    dumpNode(root, 0, picture, out);
    return out;
}

}  // namespace app
