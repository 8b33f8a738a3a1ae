/*
 * Splits the name at its hyphens, drops or replaces words through a table, cuts a trailing
 * direction and joins the rest with spaces, so that variants of a subject end as equal strings.
 */
#include "content/EmojiSubject.h"

#include <map>
#include <sstream>
#include <vector>

namespace content {

std::string PeopleSubject(const std::string& name) {
  // Words that only say who shows the subject map to nothing; the others to their common word.
  static const std::map<std::string, std::string> SAME = {
      {"man", ""},      {"woman", ""},     {"person", ""},   {"men", ""},         {"women", ""},
      {"people", ""},   {"and", ""},       {"mrs", ""},      {"mx", ""},          {"santa", ""},
      {"boy", "child"}, {"girl", "child"}, {"old", "older"}, {"prince", "royal"}, {"princess", "royal"}};
  std::vector<std::string> words;
  std::istringstream in(name);
  for (std::string word; std::getline(in, word, '-');) {
    const auto it = SAME.find(word);
    const std::string kept = it == SAME.end() ? word : it->second;
    if (!kept.empty()) words.push_back(kept);
  }
  // Needs a third word, so that a subject remains: "person-running-facing-right" becomes
  // "running".
  if (words.size() > 2 && words[words.size() - 2] == "facing" && words.back() == "right")
    words.resize(words.size() - 2);
  // Names made up of dropped words, such as "man", end here.
  if (words.empty()) return "person";
  std::string subject;
  for (const std::string& w : words) subject += (subject.empty() ? "" : " ") + w;
  return subject;
}

}  // namespace content
