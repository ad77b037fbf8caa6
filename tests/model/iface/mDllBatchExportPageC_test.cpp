// Tests of the batch export page: its default content, that a stored page is left alone, adding
// it to a descriptor, and the readers of the batch settings.

#include "model/iface/mDllBatchExportPageC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The defaults and HIG are written as doubles, PRIORITY as an integer.
const char* const kDefaultPage =
    "OPTPAGE("
    "MODULE(\"RurEvoZurido_md\") ID(\"OPTPAGEBATCHEXPORT\") DESC(\"Batch Export\") PRIORITY(0) "
    "OPTITEMS("
    "OPTITEM(ID(\"batchmode\") DESC(\"Meldungen im CAD-System unterdrücken\") TYP(\"bool\") "
    "GROUP(\"\") DEFVAL(0.0)) "
    "OPTITEM(ID(\"batchrestartlimit\") DESC(\"Anzahl Teile vor Neustart\") TYP(\"int\") "
    "GROUP(\"\") DEFVAL(100.0)) "
    "OPTITEM(ID(\"batchtimeout\") DESC(\"Maximale Verarbeitungszeit für einen Schritt "
    "(Sekunden)\") TYP(\"int\") GROUP(\"\") DEFVAL(180.0)) "
    "OPTITEM(ID(\"batchallcadformats\") DESC(\"Auf alle CAD-Formate anwenden\") TYP(\"bool\") "
    "GROUP(\"\") DEFVAL(1.0) HIG(1.0))) "
    "SHOWINAPP(\"Trovane\" \"Vaultrix\" \"batchconvert\"))";

using batchExportPageTest = metaTreeTestC;

// The page is checked twice against the parsed default text. The rendered text also pins the order
// of the elements and the form of the numbers, so PRIORITY(0) must stay an integer and DEFVAL(0.0)
// a double.
TEST_F(batchExportPageTest, aNewPageHoldsTheDefaultContentExactly) {
    const mDllBatchExportPageC page = mDllBatchExportPageC::create(1);
    metaObjectC expected = parsed(kDefaultPage);
    EXPECT_EQ(page.compareWith(expected, 1), 0) << rendered(page.getNodeHandle());
    EXPECT_EQ(rendered(page.getNodeHandle()), rendered(expected.getNodeHandle()));
}

TEST_F(batchExportPageTest, aPageThatHasAnIdIsLeftAsItIs) {
    metaObjectC stored = parsed("OPTPAGE(ID(\"anything\") OPTITEMS())");
    // The accessor is laid over the nodes of stored, so anything the constructor wrote would show
    // up in stored. An ID of any text is enough to keep the defaults out: the empty OPTITEMS is
    // not filled.
    const mDllBatchExportPageC page(metaObjectC(stored.getNodeHandle(), 0), 0);
    EXPECT_EQ(rendered(stored.getNodeHandle()), "OPTPAGE(ID(\"anything\") OPTITEMS())");
}

TEST_F(batchExportPageTest, aDescriptorGainsAPagePerCallAndTheReadersUseTheFirst) {
    metaObjectC root = parsed("IFACEDLL()");
    mBaseDllC descriptor(root.getNodeHandle(), 0);
    mDllBatchExportPageC::addTo(descriptor);
    // addTo does not look for a batch page that is already there, so the second call appends
    // another one with the same ID.
    mDllBatchExportPageC::addTo(descriptor);
    mDllIfaceLocalOptionPagesC pages = descriptor.getOptions().getTransferPages();
    ASSERT_EQ(pages.count(), 2);
    // Neither page has a VAL yet, so the reader falls back to DEFVAL(180.0) and gives 180.
    EXPECT_EQ(mDllBatchExportPageC::getTimeout(descriptor.getOptions()), 180) << "DEFVAL";
    EXPECT_EQ(mDllBatchExportPageC::getRestartLimit(descriptor.getOptions()), 100);
    EXPECT_EQ(mDllBatchExportPageC::getMode(descriptor.getOptions()), 0);
    pages.getAt(1).findItem(text("batchtimeout")).setValue(text("30"));
    // The two pages now differ, which shows which one is read: the second holds 30, the first the
    // text "90.9". The reader takes the first, reads the text as the number 90.9 and cuts it to
    // 90.
    pages.getAt(0).findItem(text("batchtimeout")).setValue(text("90.9"));
    EXPECT_EQ(mDllBatchExportPageC::getTimeout(descriptor.getOptions()), 90);
}

TEST_F(batchExportPageTest, anOptionTreeWithoutBatchPageReadsZero) {
    metaObjectC options = parsed("OPTIONS()");
    EXPECT_EQ(mDllBatchExportPageC::getTimeout(mDllIfaceOptionsC(options.getNodeHandle(), 0)), 0);
    // Reading is not free of effects on the tree: asking for the pages leaves an empty
    // TRANSFEROPTPAGES behind.
    EXPECT_EQ(rendered(options.getNodeHandle()), "OPTIONS(TRANSFEROPTPAGES())");
}

} // namespace
