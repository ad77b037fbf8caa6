// Tests of message boxes: the recorder sees text and title and puts the previous sink back.

#include "os/osMessageBox.h"

#include <gtest/gtest.h>

TEST(osMessageBox, recorderSeesTextAndTitleAndRestoresThePreviousSink) {
    osMessageBoxRecorderC outer;
    {
        osMessageBoxRecorderC inner;
        osMessageBox("Error Load Service: mzIStringService", "Fatal KIVO Startup Error");
        ASSERT_EQ(inner.boxes().size(), 1u);
        EXPECT_EQ(inner.boxes()[0].m_text, "Error Load Service: mzIStringService");
        EXPECT_EQ(inner.boxes()[0].m_title, "Fatal KIVO Startup Error");
    }
    osMessageBox("second", "NX API Error");
    ASSERT_EQ(outer.boxes().size(), 1u);
    EXPECT_EQ(outer.boxes()[0].m_text, "second");
    EXPECT_EQ(outer.boxes()[0].m_title, "NX API Error");
}
