#pragma once
// What a people emoji shows, whoever shows it: the gender, age-group and direction variants of
// one subject ("man-cook", "woman-cook", "cook"; "person-running-facing-right") share a subject,
// so the library keeps only one of them.
#include <string>

namespace content {

/// The subject of the people emoji named `name` (words joined by '-', as the emoji sets name
/// them), as words joined by spaces: gender words are left out ("man-artist" shows "artist"),
/// "boy" and "girl" show a "child", "old" people an "older" one, a "prince" and a "princess"
/// a "royal", and a mirrored variant ("…-facing-right") the same subject as its original.
std::string PeopleSubject(const std::string& name);

}  // namespace content
