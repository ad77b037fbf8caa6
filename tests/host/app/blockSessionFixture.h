// The fixture of a catalogue session on a built part: the host started as NX starts it, and the
// block part block.prt saved in a folder of its own and left loaded: a datum plane and a block
// 100 x 50 x 20 mm of steel (7.85e-6 kg/mm³), the identity KIVOPARTIDENT with its MIDENT
// written first, the user attributes "QTR_MAT"="S235" and "LEN"="100", and the expressions
// L (Number), N (Integer), F (Boolean with a comment), S (String) and P (Point). With the calls
// by name the catalogue makes on the objects the plug-in hands it, and the values it passes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostFixture.h"
#include "kivocat/Variant.h"

namespace hostTest {

/// The block's density in kg/mm³ and its MIDENT.
inline constexpr double kBlockDensity = 7.85e-6;
inline constexpr const char* kBlockIdent = "CAT-BLOCK-100";

class blockSessionFixtureC : public hostFixtureC {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The answer of member of object, called by name as the catalogue calls it (through the
    /// catalogue's driver); a failed call fails the test with its error.
    static kivocat::variantC answer(const kivocat::variantC& object, std::u16string_view member,
                                    const std::vector<kivocat::variantC>& args = {});
    /// The elements of the array that member of object answers (none when it answers no array).
    static std::vector<kivocat::variantC>
    elementsOf(const kivocat::variantC& object, std::u16string_view member,
               const std::vector<kivocat::variantC>& args = {});
    /// The error of a call that must fail, "<source>: <description>"; "" (and the test fails)
    /// when it succeeded.
    static std::string refusal(const kivocat::variantC& object, std::u16string_view member,
                               const std::vector<kivocat::variantC>& args = {});
    /// The or of the constants names of group ("AttributeClass", "AttributeType",
    /// "RepresentationType" ...) as the catalogue's constant factory gives them.
    static int32_t constant(std::u16string_view group,
                            std::initializer_list<const char16_t*> names);
    static std::string text(const kivocat::variantC& value);
    /// A new "scripting.dictionary" of the catalogue holding the items, in order.
    static kivocat::variantC
    dictionary(const std::vector<std::pair<std::u16string, kivocat::variantC>>& items = {});
    /// The item of a dictionary ("Item" by key).
    static kivocat::variantC item(const kivocat::variantC& dictionary, std::u16string key);
    /// A point or direction in the form in which points travel between the catalogue and the
    /// plug-in, and the coordinates such a value holds.
    static kivocat::variantC point(double x, double y, double z);
    static std::array<double, 3> coordinatesOf(const kivocat::variantC& point);

    /// The creation warnings logged so far: "<level> <source>: <message>", in order.
    std::vector<std::string> warnings() const;

    /// The block's file and folder.
    std::filesystem::path blockFile() const { return m_parts.file("block.prt"); }
    std::filesystem::path partsFolder() const { return m_parts.path(); }

    /// The plug-in's scripting root, the running object "iface.ugnx".
    kivocat::variantC m_root;

private:
    void makeBlockPart();

    testSupport::tempFolderC m_parts;
};

} // namespace hostTest
