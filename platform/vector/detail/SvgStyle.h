#pragma once
// Internal: CSS declarations of `style` attributes and simple `<style>` sheets.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::svg {

using Declarations = std::vector<std::pair<std::string, std::string>>;

/// "fill: red; stroke-width: 2" -> {{"fill", "red"}, {"stroke-width", "2"}}; "!important"
/// is dropped, malformed entries are skipped.
Declarations ParseDeclarations(std::string_view text);

/// Rules with simple selectors only: `*`, `tag`, `.class`, `#id`, `tag.class` and lists of
/// these; rules with combinators or pseudo-classes are skipped.
class StyleSheet {
 public:
  void Add(std::string_view css);
  /// Declarations that apply to an element, lowest precedence first.
  Declarations Match(std::string_view tag, std::string_view id, std::string_view classes) const;
  bool Empty() const { return rules.empty(); }

 private:
  struct Rule {
    std::string tag, id, cls;  // empty: any
    int specificity = 0;
    size_t order = 0;
    Declarations declarations;
  };
  std::vector<Rule> rules;
  // Rules by the one thing they name (class, else id, else tag); the rest match anything.
  std::unordered_map<std::string, std::vector<size_t>> byClass, byId, byTag;
  std::vector<size_t> universal;
};

}  // namespace platform::svg
