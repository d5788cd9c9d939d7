// The look over a part of the interface that layout tests share: the reference screen shapes, and
// LayoutAudit, which lists what a player would see wrong with the labels and controls under a root.
#pragma once

#include <cctype>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/rich_text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_layout.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor::testing_layout {

// Nothing is drawn smaller than this on the 540 x 960 design canvas.
inline constexpr int kSmallestFont = 14;

inline bool Intersect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  // Shared edges are fine; only a positive overlap on both axes counts.
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.01f && h > 0.01f;
}

inline bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

struct Screen {
  glm::vec2 window;
  glm::vec2 canvas;  // 540 wide and taller on a tall phone, 960 high and wider on a tablet or desktop
};
// A phone at half and full resolution, a tall phone, a tablet, the tallest phone shape (letterboxed
// past 9:21) and a landscape desktop window.
inline const std::vector<Screen> kScreens{{{540.f, 960.f}, {540.f, 960.f}},    {{1080.f, 1920.f}, {540.f, 960.f}},
                                          {{1080.f, 2340.f}, {540.f, 1170.f}}, {{768.f, 1024.f}, {720.f, 960.f}},
                                          {{400.f, 1000.f}, {540.f, 1260.f}},  {{900.f, 700.f}, {1234.f, 960.f}}};

// What a look over one part of the interface finds wrong, one line per fault, naming the element: a
// pressable smaller than a finger, a label that does not fit its box or is too small to read,
// siblings on top of each other, and anything sticking out of the panel (or list) it sits in.
class LayoutAudit {
 public:
  std::vector<std::string> problems;

  void Check(engine::SceneObject& root) {
    engine::UiLayout::Run();
    const engine::ScreenRect r = RectIn(root);
    CheckElement(root, r);
    Walk(root, r, root.name());
  }
  // One label with each of `texts` in turn (the values it can come to show), then its own text back.
  // Its box does not depend on its text, so the rest of its panel needs no second look.
  void CheckTexts(engine::Text& label, const std::vector<std::string>& texts) {
    engine::UiLayout::Run();
    const std::string before = label.text();
    const engine::ScreenRect r = RectIn(label.sceneObject());
    for (const std::string& text : texts) {
      label.SetText(text);
      CheckElement(label.sceneObject(), r);
    }
    label.SetText(before);
  }

 private:
  static engine::ScreenRect RectIn(const engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>()->screenRect();
  }
  static std::string PathOf(const engine::SceneObject& o) {
    const engine::SceneObject* parent = o.parent();
    return (parent ? parent->name() + "/" : std::string()) + o.name();
  }
  static bool Same(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    constexpr float e = 0.5f;
    return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.width - b.width) < e &&
           std::abs(a.height - b.height) < e;
  }
  static bool Plain(const engine::SceneObject& o) {
    return !o.GetComponent<engine::Graphic>() && !o.GetComponent<engine::Selectable>();
  }
  // The list a scroll view moves: it may reach past its panel, its rows may not reach past it.
  static bool IsScrollContent(const engine::SceneObject& o) {
    const engine::SceneObject* parent = o.parent();
    const engine::ScrollRect* scroll = parent ? parent->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll && scroll->content.Get() == o.GetComponent<engine::RectTransform>();
  }
  static std::vector<engine::SceneObject*> ActiveChildren(const engine::SceneObject& o) {
    std::vector<engine::SceneObject*> out;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      engine::SceneObject* c = o.GetChild(i);
      if (c->activeSelf() && c->GetComponent<engine::RectTransform>()) out.push_back(c);
    }
    return out;
  }

  void CheckElement(engine::SceneObject& o, const engine::ScreenRect& r) {
    if (o.GetComponent<engine::Selectable>() && (r.width < UiStyle::minPress || r.height < UiStyle::minPress)) {
      problems.push_back(PathOf(o) + " is pressed but only " + Size(r));
    }
    auto* label = o.GetComponent<engine::Text>();
    if (!label || label->text().empty()) return;
    const std::string plain = label->richText() ? engine::RichText::Strip(label->text()) : label->text();
    // As drawn: cut, shrunk or wrapped to the box. A cut label does not fit; a wrapped one must fit in
    // height; a shrunk one must stay readable.
    const std::string& shown = label->DisplayedText(r.width, r.height);
    if (label->shownFontSize() < kSmallestFont) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" is too small to read at " +
                         std::to_string(label->shownFontSize()) + " px");
    }
    const glm::vec2 need = engine::Text::Measure(label->richText() ? engine::RichText::Strip(shown) : shown,
                                                 label->shownFontSize(), label->bold());
    const glm::vec2 whole = engine::Text::Measure(plain, label->shownFontSize(), label->bold());
    if (shown != label->text() && label->overflow() != engine::TextOverflow::Wrap) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" is cut to \"" + shown + "\": needs " +
                         Size({0.f, 0.f, whole.x, whole.y}) + " in " + Size(r) + " at " +
                         std::to_string(label->shownFontSize()) + " px");
    } else if (label->overflow() == engine::TextOverflow::Wrap && SplitsANumber(label->text(), shown)) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" wraps a number away from its word: \"" + shown + "\"");
    } else if (need.x > r.width + 0.5f || need.y > r.height + 0.5f) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" needs " + Size({0.f, 0.f, need.x, need.y}) + " in " + Size(r));
    }
  }

  // A caption the wrap tears from its number ("Level" over "113"): a line of one word, broken before a
  // number. A sentence may well go on with a number on its next line.
  static bool SplitsANumber(const std::string& text, const std::string& shown) {
    if (shown.size() != text.size()) return false;  // not a wrap of this text
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
      if (shown[i] != '\n') continue;
      const bool wrapped = text[i] == ' ';
      const bool oneWord = shown.find(' ', lineStart) >= i;
      if (wrapped && oneWord && std::isdigit(static_cast<unsigned char>(shown[i + 1]))) return true;
      lineStart = i + 1;
    }
    return false;
  }

  // Children sit inside the nearest picture (or list) above them.
  void Walk(engine::SceneObject& o, const engine::ScreenRect& bounds, const std::string& boundsName) {
    CheckSiblings(o);
    for (engine::SceneObject* c : ActiveChildren(o)) {
      const engine::ScreenRect r = RectIn(*c);
      const bool content = IsScrollContent(*c);
      const bool invisible = Plain(*c) && c->childCount() == 0;  // a rectangle only read, never drawn
      if (!content && !invisible && !Inside(r, bounds))
        problems.push_back(PathOf(*c) + " sticks out of " + boundsName + Where(r) + " in" + Where(bounds));
      CheckElement(*c, r);
      if (c->GetComponent<engine::UiImage>() || content) {
        Walk(*c, r, c->name());
      } else {
        Walk(*c, bounds, boundsName);
      }
    }
  }

  // A plain element covering its parent is a layer: its children count among the parent's. A layer
  // with a picture over all of it is a modal (a dimmer) and stands apart, as a backdrop does.
  void Collect(const engine::SceneObject& parent, const engine::ScreenRect& parentRect,
               std::vector<engine::SceneObject*>& items) {
    for (engine::SceneObject* c : ActiveChildren(parent)) {
      const engine::ScreenRect r = RectIn(*c);
      const auto* label = c->GetComponent<engine::Text>();
      const bool empty = (label && label->text().empty()) || Plain(*c);
      if (empty && c->childCount() == 0) continue;  // draws nothing
      if (!Same(r, parentRect)) {
        items.push_back(c);
        continue;
      }
      if (!Plain(*c)) continue;
      bool modal = false;
      for (engine::SceneObject* g : ActiveChildren(*c)) modal = modal || (!Plain(*g) && Same(RectIn(*g), r));
      if (!modal) Collect(*c, r, items);
    }
  }
  // A picture with no text (a button's face, a row's panel) may carry what lies wholly on it.
  static bool Carries(const engine::SceneObject& back, const engine::ScreenRect& backRect,
                      const engine::ScreenRect& front) {
    return back.GetComponent<engine::UiImage>() && !back.GetComponent<engine::Text>() && Inside(front, backRect);
  }
  void CheckSiblings(const engine::SceneObject& o) {
    std::vector<engine::SceneObject*> items;
    Collect(o, RectIn(o), items);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const engine::ScreenRect a = RectIn(*items[i]);
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const engine::ScreenRect b = RectIn(*items[j]);
        if (!Intersect(a, b) || Carries(*items[i], a, b) || Carries(*items[j], b, a)) continue;
        problems.push_back(PathOf(*items[i]) + " overlaps " + PathOf(*items[j]) + Where(a) + " and" + Where(b));
      }
    }
  }
  static std::string Where(const engine::ScreenRect& r) {
    return " at " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " + Size(r);
  }
  static std::string Size(const engine::ScreenRect& r) {
    return std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
  }
};

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The insides of every panel and dialog, with the game's own content (its real names and texts), in

}  // namespace bastivor::testing_layout
