"""The player's scene dump ("dump PATH") read back: one node a line, indented by depth, with its
class, tag, z, visibility, rectangle on the screen (design points, y up) and picture."""

import re

LINE = re.compile(r"^( *)(\S.*?) tag=(-?\d+) z=(-?\d+) (visible|hidden) "
                  r"rect=\((-?[\d.]+),(-?[\d.]+) (-?[\d.]+)x(-?[\d.]+)\)"
                  r"(?: picture=(\S+))?(?: name=(.*))?$")


class Node:
    def __init__(self, m, parent):
        self.cls = m.group(2)
        self.tag = int(m.group(3))
        self.z = int(m.group(4))
        self.visible = m.group(5) == "visible"
        self.x, self.y, self.w, self.h = (float(m.group(i)) for i in range(6, 10))
        self.picture = m.group(10) or ""
        self.name = m.group(11) or ""
        self.parent = parent
        self.children = []
        self.shown = self.visible and (parent is None or parent.shown)

    @property
    def centre(self):
        return (self.x + self.w / 2, self.y + self.h / 2)

    def contains(self, p):
        return self.x <= p[0] <= self.x + self.w and self.y <= p[1] <= self.y + self.h

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, picture=None, cls=None, tag=None, shown=True):
        return [n for n in self.walk() if (picture is None or re.fullmatch(picture, n.picture))
                and (cls is None or n.cls == cls) and (tag is None or n.tag == tag)
                and (not shown or n.shown)]

    def first_shown_child(self, picture):
        return next((c for c in self.children if c.shown and re.fullmatch(picture, c.picture)),
                    None)

    def __repr__(self):
        return "%s(tag=%d %s at %.0f,%.0f)" % (self.cls, self.tag, self.picture, *self.centre)


class SceneTree:
    def __init__(self, text):
        self.root = None
        stack = []
        for line in text.splitlines():
            m = LINE.match(line)
            if not m:
                continue
            depth = len(m.group(1)) // 2
            del stack[depth:]
            node = Node(m, stack[-1] if stack else None)
            if stack:
                stack[-1].children.append(node)
            else:
                self.root = node
            stack.append(node)

    @property
    def layer(self):
        """The class of the scene's root layer (HomeLayer, JourneyMap, Loading, ...)."""
        return self.root.children[0].cls if self.root and self.root.children else ""

    def find(self, picture=None, cls=None, tag=None, shown=True):
        return self.root.find(picture, cls, tag, shown) if self.root else []

    def first(self, picture=None, cls=None, tag=None, shown=True):
        found = self.find(picture, cls, tag, shown)
        return found[0] if found else None
