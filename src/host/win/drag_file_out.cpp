// The drag of one file out of the plug-in, with its data object, drop source and enumerator.

#include "host/win/drag_file_out.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include <cstring>
#include <new>

namespace KivoCadWin {

namespace {

// Builds a memory block that names one file, lets the system's drag loop offer it, and turns the
// outcome into a small number. The block passes from makeDropFiles to the DataObject, which keeps
// it and gives a new copy to each successful GetData. While osDoDragDrop runs, it polls the
// DropSource to learn whether to go on, drop or cancel, and the drop target asks the DataObject
// for formats and data. EnumFormatEtc answers with an EnumFORMATETC that has its own list and
// position.
constexpr uint32_t kBlockFlags = kOsGlobalDdeShare | kOsGlobalZeroInit | kOsGlobalMoveable;
constexpr size_t kDropFilesHeader = 20; // offset of the file list
// The flag follows the 4-byte list offset, the 8-byte drop point and the 4-byte non-client flag: 4
// + 8 + 4 = 16.
constexpr size_t kWideCharFlagOffset = 16;

osFormatEtcS fileDropFormat() {
    osFormatEtcS format;
    format.m_format = kOsClipboardHDrop;
    return format;
}

// Writes a 32-bit value at offset of the block's bytes (no alignment assumed).
void putUInt32(unsigned char* bytes, size_t offset, uint32_t value) {
    std::memcpy(bytes + offset, &value, sizeof value);
}

// The file-drop block of name: the header, the name with its terminating 0, and the 0 that ends
// the list. 0 when it cannot be made.
osGlobalHandle makeDropFiles(const std::u16string& name) {
    // Two bytes for each character, and 4 for the two closing zeros. A name of 8 characters takes
    // 20 + 16 + 4 = 40 bytes.
    const size_t bytes = kDropFilesHeader + 2 * name.size() + 4;
    const osGlobalHandle block = osGlobalAlloc(kBlockFlags, bytes);
    auto* memory = static_cast<unsigned char*>(osGlobalLock(block));
    // No one else has the handle yet, so it is freed here; the 0 returned makes dragFileOutBody
    // end before any drag starts.
    if (memory == nullptr) {
        (void)osGlobalFree(block);
        return 0;
    }
    // The header's first field tells the receiver where the file list begins, so it must agree
    // with the place the name is copied to below.
    putUInt32(memory, 0, kDropFilesHeader);
    putUInt32(memory, kWideCharFlagOffset, 1); // the drop point and non-client flag stay 0
    // Only the characters are copied. Both closing zeros come from the zero-initialised
    // allocation, so kBlockFlags must keep that flag.
    std::memcpy(memory + kDropFilesHeader, name.data(), 2 * name.size());
    (void)osGlobalUnlock(block);
    return block;
}

// The effect counts only after a real drop; a cancelled drag gives 0 whatever effect holds. The
// comparison is exact, so an effect with both the copy and the move bit set also gives 0.
int dropResult(osHResult result, uint32_t effect) {
    if (result != kOsDragDropDrop) {
        return 0;
    }
    return effect == kOsDropEffectCopy ? 1 : effect == kOsDropEffectMove ? 2 : 0;
}

int dragFileOutBody(const mzComStringC& fileName) {
    const osGlobalHandle block = makeDropFiles(fileName.toStdWString());
    if (block == 0) {
        return 0;
    }
    DataObject* data = DataObject::create({fileDropFormat()});
    // From here the data object owns the block, so this function must not free it.
    data->set_hglobal(block);
    DropSource* source = DropSource::create();
    uint32_t effect = kOsDropEffectNone;
    // Returns only when the drag has ended. Copy is the one effect offered to targets.
    const osHResult result = osDoDragDrop(data, source, kOsDropEffectCopy, &effect);
    // These calls give back the references that create returned. A target that still holds its own
    // reference to the data object keeps it, and its block, alive.
    source->Release();
    data->Release();
    return dropResult(result, effect);
}

} // namespace

int drag_file_out(const mzComStringC& fileName) {
    return MZ_TRACED_FRAME("drag_file_out(fileName)", dragFileOutBody(fileName));
}

// ---- DataObject ---------------------------------------------------------------------------------

DataObject* DataObject::create(std::vector<osFormatEtcS> formats) {
    return new DataObject(std::move(formats));
}

DataObject::~DataObject() {
    // Copies handed out by GetData are separate blocks and stay valid after this.
    if (m_block != 0) {
        (void)osGlobalFree(m_block);
    }
}

void DataObject::set_hglobal(osGlobalHandle block) {
    MZ_TRACED_FRAME("DataObject::set_hglobal(block)", [&] {
        // Setting the same handle again must not free it, or m_block would name a freed block.
        if (m_block != 0 && m_block != block) {
            (void)osGlobalFree(m_block);
        }
        m_block = block;
    }());
}

osHResult DataObject::GetData(const osFormatEtcS* format, osStgMediumS* medium) {
    return MZ_TRACED_FRAME("DataObject::GetData(format,medium)", [&]() -> osHResult {
        if (format == nullptr || medium == nullptr) {
            return kOsInvalidArg;
        }
        if (format->m_format != kOsClipboardHDrop) {
            return kOsDvFormatEtc;
        }
        // The requested media are a bit mask, so a request that lists memory among other media
        // passes.
        if ((format->m_tymed & kOsTymedHGlobal) == 0) {
            return kOsDvTymed;
        }
        MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, u"GetData Valid");
        // The system may round an allocation up, so this can exceed the size makeDropFiles asked
        // for. The copy is allocated with the same number, which keeps the memcpy within both
        // blocks.
        const size_t bytes = osGlobalSize(m_block);
        const osGlobalHandle copy = osGlobalAlloc(kBlockFlags, bytes);
        const void* from = osGlobalLock(m_block);
        void* to = osGlobalLock(copy);
        if (from == nullptr || to == nullptr) {
            (void)osGlobalUnlock(m_block);
            (void)osGlobalFree(copy);
            return kOsOutOfMemory;
        }
        // The caller's medium is written only after the bytes are copied; the error returns above
        // leave it untouched.
        std::memcpy(to, from, bytes);
        (void)osGlobalUnlock(copy);
        (void)osGlobalUnlock(m_block);
        *medium = osStgMediumS{kOsTymedHGlobal, copy, nullptr};
        return kOsOk;
    }());
}

osHResult DataObject::QueryGetData(const osFormatEtcS* format) {
    // Judges by the format id alone; a null format is answered like one that is not offered.
    return MZ_TRACED_FRAME("DataObject::QueryGetData(format)",
                           format != nullptr && format->m_format == kOsClipboardHDrop ? kOsOk
                                                                                      : kOsNotImpl);
}

osHResult DataObject::EnumFormatEtc(uint32_t direction, osIEnumFormatEtc** out) {
    return MZ_TRACED_FRAME("DataObject::EnumFormatEtc(direction,out)", [&]() -> osHResult {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = nullptr;
        if (direction != kOsDataDirGet) {
            return kOsNotImpl;
        }
        EnumFORMATETC* formats = EnumFORMATETC::create();
        // The enumerator copies the list, so it stays usable after this data object is gone. Its
        // first reference passes to the caller, who must release it.
        formats->init(m_formats);
        *out = formats;
        return kOsOk;
    }());
}

osHResult DataObject::GetDataHere(const osFormatEtcS*, osStgMediumS*) {
    return kOsNotImpl;
}

osHResult DataObject::GetCanonicalFormatEtc(const osFormatEtcS*, osFormatEtcS*) {
    return kOsNotImpl;
}

osHResult DataObject::SetData(const osFormatEtcS*, osStgMediumS*, bool) {
    return kOsNotImpl;
}

osHResult DataObject::DAdvise(const osFormatEtcS*, uint32_t, osIUnknown*, uint32_t*) {
    return kOsNotImpl;
}

osHResult DataObject::DUnadvise(uint32_t) {
    return kOsNotImpl;
}

osHResult DataObject::EnumDAdvise(osIUnknown**) {
    return kOsNotImpl;
}

// ---- DropSource ---------------------------------------------------------------------------------

DropSource* DropSource::create() {
    return new DropSource;
}

DropSource::DropSource() {
    MZ_TRACE_FRAME("DropSource::DropSource");
}

osHResult DropSource::QueryContinueDrag(bool escapePressed, uint32_t keyState) {
    return MZ_TRACED_FRAME("DropSource::QueryContinueDrag(escapePressed,keyState)",
                           [&]() -> osHResult {
                               // Cancelling is tested first, so with both mouse buttons down the
                               // drag is cancelled, not dropped.
                               if (escapePressed || (keyState & m_cancelMask) != 0) {
                                   return kOsDragDropCancel;
                               }
                               if ((keyState & m_dropMask) == 0) {
                                   return kOsOk;
                               }
                               // Polls with the button down, up and down again give counts 1, 1
                               // and 2: the first two continue the drag and the third drops.
                               if (++m_downPolls < 2) {
                                   return kOsOk;
                               }
                               m_downPolls = 0;
                               return kOsDragDropDrop;
                           }());
}

osHResult DropSource::GiveFeedback(uint32_t /*effect*/) {
    return MZ_TRACED_FRAME("DropSource::GiveFeedback(effect)", kOsDragDropUseDefaultCursors);
}

// ---- EnumFORMATETC ------------------------------------------------------------------------------

EnumFORMATETC* EnumFORMATETC::create() {
    return new EnumFORMATETC;
}

EnumFORMATETC::EnumFORMATETC() {
    MZ_TRACE_FRAME("EnumFORMATETC::EnumFORMATETC");
}

void EnumFORMATETC::init(const std::vector<osFormatEtcS>& formats) {
    MZ_TRACED_FRAME("EnumFORMATETC::init(formats)",
                    m_formats.insert(m_formats.end(), formats.begin(), formats.end()));
}

void EnumFORMATETC::init(const std::vector<const osFormatEtcS*>& formats) {
    MZ_TRACED_FRAME("EnumFORMATETC::init(formats)", [&] {
        // Each pointer is dereferenced, so none may be null.
        for (const osFormatEtcS* format : formats) {
            m_formats.push_back(*format);
        }
    }());
}

void EnumFORMATETC::add(const osFormatEtcS& format) {
    MZ_TRACED_FRAME("EnumFORMATETC::add(format)", m_formats.push_back(format));
}

osHResult EnumFORMATETC::Next(uint32_t count, osFormatEtcS* out, uint32_t* fetched) {
    MZ_TRACE_FRAME("EnumFORMATETC::Next");
    if (fetched != nullptr) {
        *fetched = 0;
    }
    // Without fetched the caller could not learn of a partial copy, so null is accepted only for a
    // single entry, where the status tells all.
    if (count == 0 || out == nullptr || m_position >= m_formats.size() ||
        (fetched == nullptr && count != 1)) {
        return kOsFalse;
    }
    uint32_t copied = 0;
    // With one entry left and count 3, one is copied, fetched becomes 1 and the answer is
    // kOsFalse; entries copied before a kOsFalse are still valid.
    while (copied < count && m_position < m_formats.size()) {
        out[copied++] = m_formats[m_position++];
    }
    if (fetched != nullptr) {
        *fetched = copied;
    }
    return copied == count ? kOsOk : kOsFalse;
}

osHResult EnumFORMATETC::Skip(uint32_t count) {
    MZ_TRACE_FRAME("EnumFORMATETC::Skip");
    // Skipping exactly to the end skips every entry asked for: that is success.
    if (uint64_t{m_position} + count > m_formats.size()) {
        return kOsFalse;
    }
    // The sum above is taken in 64 bits, so position 1 with count 4294967295 does not wrap to 0
    // and pass the test.
    m_position += count;
    return kOsOk;
}

osHResult EnumFORMATETC::Reset() {
    MZ_TRACE_FRAME("EnumFORMATETC::Reset");
    m_position = 0;
    return kOsOk;
}

osHResult EnumFORMATETC::Clone(osIEnumFormatEtc** out) {
    MZ_TRACE_FRAME("EnumFORMATETC::Clone");
    if (out == nullptr) {
        return kOsPointer;
    }
    EnumFORMATETC* copy = new (std::nothrow) EnumFORMATETC;
    if (copy == nullptr) {
        *out = nullptr;
        return kOsOutOfMemory;
    }
    copy->m_formats = m_formats;
    // The clone goes on from the same place, after which the two positions move independently.
    copy->m_position = m_position;
    *out = copy;
    return kOsOk;
}

} // namespace KivoCadWin
