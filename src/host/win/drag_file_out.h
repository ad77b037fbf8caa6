// Dragging one file out of the plug-in in the shell's file-drop format: the drag itself, and
// its data object, drop source and format enumerator.
#pragma once

#include "host/win/comObjectT.h"

#include "runtime/com/mzComStringC.h"

#include "os/osDragDrop.h"

#include <vector>

namespace KivoCadWin {

/// Starts a drag of fileName as a file-drop block (DROPFILES with the wide-character name and
/// a list end): 1 dropped as copy, 2 dropped as move, 0 otherwise.
int drag_file_out(const mzComStringC& fileName);

/// The data object of a drag: offers its formats and hands out copies of its memory block in
/// the file-drop format. Owns the block (freed with the object). Made by `create` with one
/// reference; single-threaded count.
class DataObject final : public comObjectT<osIDataObject, kOsIidIDataObject> {
public:
    static DataObject* create(std::vector<osFormatEtcS> formats);
    ~DataObject() override;

    /// Takes ownership of block, freeing the one held before.
    void set_hglobal(osGlobalHandle block);

    /// A fresh copy of the block for each request (the receiver frees it): kOsOk;
    /// kOsDvFormatEtc for a format other than the file drop, kOsDvTymed without memory media.
    osHResult GetData(const osFormatEtcS* format, osStgMediumS* medium) override;
    osHResult GetDataHere(const osFormatEtcS* format, osStgMediumS* medium) override;
    /// kOsOk for the file drop, else kOsNotImpl.
    osHResult QueryGetData(const osFormatEtcS* format) override;
    osHResult GetCanonicalFormatEtc(const osFormatEtcS* format, osFormatEtcS* out) override;
    osHResult SetData(const osFormatEtcS* format, osStgMediumS* medium, bool release) override;
    /// A new enumerator over a copy of the offered formats (kOsDataDirGet only).
    osHResult EnumFormatEtc(uint32_t direction, osIEnumFormatEtc** out) override;
    osHResult DAdvise(const osFormatEtcS* format, uint32_t flags, osIUnknown* sink,
                      uint32_t* connection) override;
    osHResult DUnadvise(uint32_t connection) override;
    osHResult EnumDAdvise(osIUnknown** out) override;

private:
    explicit DataObject(std::vector<osFormatEtcS> formats) : m_formats(std::move(formats)) {}

    osGlobalHandle m_block = 0;
    std::vector<osFormatEtcS> m_formats;
};

/// The drop source of a drag: Escape or the right button cancels; a left-button press that
/// lasts two polls drops (the count is not reset when the button is released in between).
class DropSource final : public comObjectT<osIDropSource, kOsIidIDropSource> {
public:
    static DropSource* create();

    osHResult QueryContinueDrag(bool escapePressed, uint32_t keyState) override;
    /// kOsDragDropUseDefaultCursors.
    osHResult GiveFeedback(uint32_t effect) override;

private:
    DropSource();

    int32_t m_downPolls = 0;
    uint32_t m_cancelMask = kOsKeyRightButton;
    uint32_t m_dropMask = kOsKeyLeftButton;
};

/// An enumerator over its own copy of a list of formats, with a position.
class EnumFORMATETC final : public comObjectT<osIEnumFormatEtc, kOsIidIEnumFormatEtc> {
public:
    static EnumFORMATETC* create();

    /// Appends copies of the formats (of what the pointers point to).
    void init(const std::vector<osFormatEtcS>& formats);
    void init(const std::vector<const osFormatEtcS*>& formats);
    void add(const osFormatEtcS& format);

    /// Copies up to count entries from the position on: kOsOk when count were copied, else
    /// kOsFalse. fetched may be null only for count 1.
    osHResult Next(uint32_t count, osFormatEtcS* out, uint32_t* fetched) override;
    /// kOsOk and advanced when position + count is at most the number of entries; kOsFalse
    /// with the position left otherwise.
    osHResult Skip(uint32_t count) override;
    osHResult Reset() override;
    /// A new enumerator with a copy of the list and the same position.
    osHResult Clone(osIEnumFormatEtc** out) override;

private:
    EnumFORMATETC();

    std::vector<osFormatEtcS> m_formats;
    uint32_t m_position = 0;
};

} // namespace KivoCadWin
