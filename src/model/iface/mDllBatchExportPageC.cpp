// The batch export page: its default content, making it, adding it to a descriptor, and the
// readers of the batch settings (see mDllBatchExportPageC.h).

#include "model/iface/mDllBatchExportPageC.h"

#include "model/meta/metaObjectC.h"

#include <array>

namespace {

// Builds the batch export page from a constant table and reads three of its settings back out of
// an option tree. The constructor does the filling: create and addTo only supply a page node and
// let it write the content when the node has no "ID". The readers look the page up by the same
// identifier that was written, so both directions depend on this constant.
const char* const kPageId = "OPTPAGEBATCHEXPORT";

struct batchItemS {
    const char* id;
    const char* typ;
    const char* descriptionUtf8;
    double defaultValue;
};

// The readers below repeat the first three identifiers as literals; an identifier changed only
// here would make its reader answer 0.
constexpr std::array<batchItemS, 4> kBatchItems = {{
    {"batchmode", "bool", "Meldungen im CAD-System unterdrücken", 0},
    {"batchrestartlimit", "int", "Anzahl Teile vor Neustart", 100},
    {"batchtimeout", "int", "Maximale Verarbeitungszeit für einen Schritt (Sekunden)", 180},
    {"batchallcadformats", "bool", "Auf alle CAD-Formate anwenden", 1},
}};

// The item "batchallcadformats" is marked with "HIG" 1.
const char* const kHighlightedItem = "batchallcadformats";

constexpr std::array<const char*, 3> kShownIn = {"Trovane", "Vaultrix", "batchconvert"};

// While "batchtimeout" has no "VAL" token, the default 180 is answered; a "VAL" of 60 would take
// precedence.
int32_t readBatchValue(mDllIfaceOptionsC& options, const char* itemId) {
    mDllIfaceOptionPageC page = options.getTransferPages().findPage(mzComStringC(kPageId));
    return page.findItem(mzComStringC(itemId)).getValueInt();
}

} // namespace

mDllBatchExportPageC::mDllBatchExportPageC(const metaObjectC& other, int32_t ownsOverride)
    : mDllIfaceOptionPageC(other, ownsOverride) {
    // The "ID" alone decides, so a page that was already filled or edited keeps its values when it
    // is viewed again.
    if (hasNode() != 0 && !hasId()) {
        writeDefaultContent();
    }
}

void mDllBatchExportPageC::writeDefaultContent() {
    setModule("RurEvoZurido_md");
    setId(kPageId);
    setDesc("Batch Export");
    setPriority(0);
    for (const batchItemS& row : kBatchItems) {
        const mzComStringC id(row.id);
        mDllIfaceOptItemC item = addItem(id);
        // The explicit conversion matters for the umlauts: the overload for 8-bit text would take
        // the two UTF-8 bytes of "ü" as two Latin-1 characters.
        item.setDesc(mzComStringC::fromUtf8(row.descriptionUtf8));
        item.setTyp(row.typ);
        item.setGroup(mzComStringC(""));
        findItem(id).setDefVal(row.defaultValue);
    }
    findItem(mzComStringC(kHighlightedItem)).setHig(1);
    for (const char* application : kShownIn) {
        getShowInApp().appendString(mzComStringC(application));
    }
}

mDllBatchExportPageC mDllBatchExportPageC::create(int32_t owns) {
    // Any nonzero flag becomes 1, so a -1 cannot reach the constructor, where it would mean
    // keeping the source's bit.
    return mDllBatchExportPageC(metaObjectC::createKeyNode(keyword(), 0), owns != 0 ? 1 : 0);
}

void mDllBatchExportPageC::addTo(mBaseDllC& descriptor) {
    mDllIfaceOptionPageC page =
        descriptor.getOptions().getTransferPages().appendPage(mDllIfaceOptionPageC::keyword());
    // Constructed only for its side effect of writing the default content; with owns 0 the page
    // stays in the descriptor when this view ends.
    [[maybe_unused]] const mDllBatchExportPageC built(page, 0);
}

int32_t mDllBatchExportPageC::getMode(mDllIfaceOptionsC options) {
    return readBatchValue(options, "batchmode");
}

int32_t mDllBatchExportPageC::getRestartLimit(mDllIfaceOptionsC options) {
    return readBatchValue(options, "batchrestartlimit");
}

int32_t mDllBatchExportPageC::getTimeout(mDllIfaceOptionsC options) {
    return readBatchValue(options, "batchtimeout");
}
