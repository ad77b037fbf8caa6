// Notes of figure texts (see figureNote.h).

#include "geomcore/drawing/figureNote.h"

#include "geomcore/internal/buildSupport.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaObjStrC.h"

#include "uf_drf.h"

#include <array>

namespace {

// The entries of NX's drafting preferences a note's text uses.
constexpr int kAnchorEntry = 30;      // integer: the anchor position code
constexpr int kTextModeEntry = 89;    // integer
constexpr int kAngleEntry = 3;        // real: the text angle
constexpr int kHeightEntry = 44;      // real: the character height
constexpr int kWidthFactorEntry = 45; // real: the character width factor

struct draftingPreferencesS {
    std::array<int, UF_DRF_INTEGER_PREFERENCES> integers{};
    std::array<double, UF_DRF_REAL_PREFERENCES> reals{};
    std::array<char, NX_DRF_TEXT_BUFSIZE> text1{};
    std::array<char, NX_DRF_TEXT_BUFSIZE> text2{};

    int read() {
        return UF_CALL(
            UF_DRF_ask_preferences(integers.data(), reals.data(), text1.data(), text2.data()));
    }
    void write() const {
        (void)UF_DRF_set_preferences(integers.data(), reals.data(), text1.data(), text2.data());
    }
};

// Puts the preferences as they were back when the note is done, on every way out.
class preferencesRestoreC {
public:
    explicit preferencesRestoreC(const draftingPreferencesS& saved) : m_saved(saved) {}
    preferencesRestoreC(const preferencesRestoreC&) = delete;
    preferencesRestoreC& operator=(const preferencesRestoreC&) = delete;
    ~preferencesRestoreC() { m_saved.write(); }

private:
    const draftingPreferencesS& m_saved;
};

} // namespace

tag_t createFigureNote(metaObjectC& text) {
    const vec2d anchor = getPoint2d(text);
    const double angle = metaObjDoubleC(text.childByName("ANGLE"), 0).getDouble();
    const double height = metaObjDoubleC(text.childByName("HEIGHT"), 0).getDouble();
    const int32_t anchorCode = metaObjIntC(text.childByName("TEXTRELPOS"), 0).getInt();
    const double boxWidth = metaObjDoubleC(text.childByName("TEXTBW"), 0).getDouble();
    const mzComStringC content = metaObjStrC(text.childByName("TEXT"), 0).getString();

    if (height < 0.0) {
        // NX would take it as the character height of the note.
        throw errorC("The text '" + content + "' has the negative height " +
                     mzComStringC::number(height, 'g', 14));
    }
    draftingPreferencesS saved;
    // Preferences that could not be read are never written: a zero-filled set would wipe them.
    if (const int code = saved.read(); code != 0) {
        throw errorC("Failed to read the drafting preferences for the text '" + content +
                     "': " + failMessage(code));
    }
    const preferencesRestoreC restore(saved);
    draftingPreferencesS wanted = saved;
    wanted.integers[kAnchorEntry] = anchorCode;
    wanted.integers[kTextModeEntry] = 3;
    wanted.reals[kAngleEntry] = angle;
    wanted.reals[kHeightEntry] = height;
    // The width factor fits the text into its box; without a height it stays as it is.
    if (height > 0.0) {
        wanted.reals[kWidthFactorEntry] = boxWidth / ((content.length() + 1) * height);
    }
    wanted.write();

    NXOpen::NXString utf8 = Str2NXStr(content);
    char* myText = const_cast<char*>(utf8.GetUTF8Text());
    const double textPosition[3] = {anchor.x, anchor.y, 0.0};
    tag_t ugObject = NULL_TAG;
    // The call text of the report is the call as written here.
    // clang-format off
    const int failed = UF_CALL_CARE(UF_DRF_create_note (1,&myText,textPosition,0,&ugObject));
    // clang-format on
    return failed != 0 ? NULL_TAG : ugObject;
}
