// Reading back STEP files as a receiving CAD system does, with the kernel's document exchange:
// the product tree with its component names and placements, and the colours of solids and faces.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace testSupport {

using rgbS = std::array<double, 3>;

/// One product of a STEP file as placed by a component (a root: by nothing): the component's
/// name, the product's name, where the component puts it in its assembly, its own solids'
/// colours (one entry per solid, {-1, -1, -1} for none), the colours given to single faces and
/// the components below it.
struct stepNodeS {
    std::string component;
    std::string product;
    std::array<double, 3> origin{};
    std::vector<rgbS> solidColours;
    std::vector<rgbS> faceColours;
    std::vector<stepNodeS> children;
};

/// The roots of the file's product tree, colours as display values; empty when it cannot be read.
std::vector<stepNodeS> readStepTree(const std::filesystem::path& path);

/// The red, green and blue numbers of every COLOUR_RGB entity of the file's text, in the order
/// the file holds them, as any reader of the text finds them.
std::vector<rgbS> stepColourValues(const std::filesystem::path& path);

} // namespace testSupport
