/*
 * Turns style sheet text into flat rules and collects the declarations that apply to one element.
 * Add strips comments, cuts the text into blocks and stores one rule for each simple selector it
 * accepts; Match then looks up candidates by tag, id and class and returns their declarations,
 * weakest rule first. Both work on the rules vector: the lookup tables hold positions in it, so
 * stored rules must not be removed or reordered. ParseDeclarations needs no sheet and reads plain
 * name and value pairs.
 */
#include "platform/vector/detail/SvgStyle.h"

#include <algorithm>

#include "platform/vector/detail/SvgValues.h"

namespace platform::svg {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Compares whole words, so "a" is not found in "ab c". cls must not be empty, since trailing
// spaces leave an empty last word that would equal it.
bool HasClass(std::string_view classes, std::string_view cls) {
  size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() && IsSpace(classes[i])) ++i;
    size_t j = i;
    while (j < classes.size() && !IsSpace(classes[j])) ++j;
    if (classes.substr(i, j - i) == cls) return true;
    i = j;
  }
  return false;
}

// The result is a view of buffer, not of css, so buffer must outlive it and stay unchanged while
// the view is in use.
std::string_view StripComments(std::string_view css, std::string& buffer) {
  buffer.clear();
  size_t i = 0;
  while (i < css.size()) {
    if (css.substr(i, 2) == "/*") {
      const size_t end = css.find("*/", i + 2);
      // An unclosed comment swallows the rest of the text; what came before it is kept.
      if (end == std::string_view::npos) break;
      i = end + 2;
    } else {
      buffer.push_back(css[i++]);
    }
  }
  return buffer;
}

}  // namespace

// An item without a colon, or with an empty name or value, is dropped and reading goes on: "fill:
// red; x; stroke:" gives the single pair fill and red. Pairs keep their order, and repeated names
// are all kept.
Declarations ParseDeclarations(std::string_view text) {
  Declarations out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(';', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(i, end - i);
    // Only the first colon splits, so "a:b:c" gives the name a and the value b:c.
    const size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view name = Trim(item.substr(0, colon));
      std::string_view value = Trim(item.substr(colon + 1));
      const size_t bang = value.find("!important");
      if (bang != std::string_view::npos) value = Trim(value.substr(0, bang));
      if (!name.empty() && !value.empty()) out.emplace_back(std::string(name), std::string(value));
    }
    i = end + 1;
  }
  return out;
}

void StyleSheet::Add(std::string_view cssText) {
  std::string buffer;
  const std::string_view css = StripComments(cssText, buffer);
  size_t i = 0;
  while (i < css.size()) {
    const size_t open = css.find('{', i);
    if (open == std::string_view::npos) break;
    const size_t close = css.find('}', open);
    // A last block without its closing brace is ignored; the rules already stored stay.
    if (close == std::string_view::npos) break;
    const std::string_view selectors = css.substr(i, open - i);
    const Declarations declarations = ParseDeclarations(css.substr(open + 1, close - open - 1));
    i = close + 1;
    if (Trim(selectors).empty() || Trim(selectors).front() == '@') continue;  // at-rules are not for shapes
    size_t s = 0;
    // The position moves one past each comma, so it ends at size + 1. For "a,b" it takes the
    // values 0, 2 and 4, and 4 > 3 stops the loop.
    while (s <= selectors.size()) {
      size_t comma = selectors.find(',', s);
      if (comma == std::string_view::npos) comma = selectors.size();
      const std::string_view sel = Trim(selectors.substr(s, comma - s));
      s = comma + 1;
      // Combinators, pseudo-classes and attribute tests cannot be held in a Rule. Only this
      // selector is skipped; the others in the list still get their rule.
      if (sel.empty() || sel.find_first_of(" >+~:[") != std::string_view::npos) continue;
      Rule rule;
      rule.order = rules.size();
      rule.declarations = declarations;
      size_t k = 0;
      // Takes the characters from k up to the next '.' or '#' and leaves k on that mark.
      // "rect.a#b" is thus read as rect, then a, then b.
      auto word = [&] {
        size_t j = k;
        while (j < sel.size() && sel[j] != '.' && sel[j] != '#') ++j;
        std::string w(sel.substr(k, j - k));
        k = j;
        return w;
      };
      bool ok = true;
      if (sel[0] != '.' && sel[0] != '#') {
        rule.tag = word();
        // "*" leaves the tag empty, which Match takes as no condition, and adds no specificity.
        if (rule.tag == "*") rule.tag.clear();
        else rule.specificity += 1;
      }
      while (k < sel.size() && ok) {
        const char kind = sel[k++];
        std::string w = word();
        // A mark with no name after it, or a second class or id, refuses the selector. Each part
        // therefore counts at most once, and the weights 1, 10 and 100 cannot carry into each
        // other: "rect.a" scores 11, "#b.a" 110.
        if (w.empty()) ok = false;
        else if (kind == '.' && rule.cls.empty()) rule.cls = w, rule.specificity += 10;
        else if (kind == '#' && rule.id.empty()) rule.id = w, rule.specificity += 100;
        else ok = false;
      }
      if (!ok) continue;
      const size_t index = rules.size();
      // Each rule goes into one table only, under its class if it has one, else its id, else its
      // tag. Match checks the remaining parts itself.
      if (!rule.cls.empty()) byClass[rule.cls].push_back(index);
      else if (!rule.id.empty()) byId[rule.id].push_back(index);
      else if (!rule.tag.empty()) byTag[rule.tag].push_back(index);
      else universal.push_back(index);
      rules.push_back(std::move(rule));
    }
  }
}

Declarations StyleSheet::Match(std::string_view tag, std::string_view id, std::string_view classes) const {
  std::vector<size_t> matched;
  auto consider = [&](const std::vector<size_t>& candidates) {
    for (size_t index : candidates) {
      const Rule& rule = rules[index];
      // The table lookup has proved at most one part of the selector, so all parts are tested
      // here; "rect.a" is found through class a and must still fail for a circle.
      if (!rule.tag.empty() && rule.tag != tag) continue;
      if (!rule.id.empty() && rule.id != id) continue;
      if (!rule.cls.empty() && !HasClass(classes, rule.cls)) continue;
      matched.push_back(index);
    }
  };
  consider(universal);
  if (auto it = byTag.find(std::string(tag)); it != byTag.end()) consider(it->second);
  if (!id.empty())
    if (auto it = byId.find(std::string(id)); it != byId.end()) consider(it->second);
  size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() && IsSpace(classes[i])) ++i;
    size_t j = i;
    while (j < classes.size() && !IsSpace(classes[j])) ++j;
    if (j > i)
      if (auto it = byClass.find(std::string(classes.substr(i, j - i))); it != byClass.end()) consider(it->second);
    i = j;
  }
  // Sorted, then duplicates (a class named twice) dropped: linear in the rules that match.
  std::sort(matched.begin(), matched.end(), [this](size_t a, size_t b) {
    // Weaker rules come first and equal ones keep sheet order, so a reader that lets later entries
    // win gets the cascade. The index as tie-break also puts equal indexes side by side, which
    // unique needs.
    return rules[a].specificity != rules[b].specificity ? rules[a].specificity < rules[b].specificity : a < b;
  });
  matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
  Declarations out;
  for (size_t index : matched)
    out.insert(out.end(), rules[index].declarations.begin(), rules[index].declarations.end());
  return out;
}

}  // namespace platform::svg
