// A STEP file's text read as the exchange structure it is, before the kernel's reader sees it:
// the reader loads garbled instances by guesswork (and may fault on them), takes a number too
// large for a double as infinity (on which its translation never ends), reads a second DATA
// section into the same model and pastes a face a shell lists twice as often as listed. What
// the structure or the numbers break is refused naming the entity and its line.
#pragma once

#include <string>
#include <unordered_map>

namespace nxstandin {

/* What the text told: its first fault ("" when none) and the line each entity instance
   starts on (#11 -> 21). */
struct stepTextC {
    std::string problem;
    std::unordered_map<long long, size_t> lines;
};

/* Reads the text as a STEP exchange structure and checks, in this order as the text runs: the
   syntax of every section and instance ("#242 (line 40): its parameters are malformed at
   ''''"), that an entity name is given once, that one DATA section holds the data, that every
   real of the data is finite and within range (the half side of the modelling cube in the
   file's numbers), that a shell lists a face once and that a face bound belongs to one face
   (by the instances' own lists). */
stepTextC readStepText(const std::string& text, double range);

/* The reader's text with each entity name it holds followed by the entity's line:
   "#11: ..." -> "#11 (line 21): ..."; names without a known line stay as they are. */
std::string withStepLines(const std::string& text,
                          const std::unordered_map<long long, size_t>& lines);

} // namespace nxstandin
