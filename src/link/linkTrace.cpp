// The threshold cell of the program's trace channel.

#include "link/linkTrace.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadComm {

int32_t* moduleLogLevel() {
    (void)mzLogThreshold(mzLogChannelCodetrack);
    return &mzLogChannelCodetrack.level;
}

} // namespace KivoCadComm
