// The export operations of the NX 3D representation strategy: the format table behind
// CanExportToFormat and ExportToFile, the JT and Parasolid exports, the unsupported format and
// ExportToFiles; the target paths the exports write.

#include "proxy/model/representationExport.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadExceptionC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "vormlib/exportTargetC.h"
#include "vormlib/ugexports.h"
#include "vormlib/ugpaths.h"

#include "NXOpen/BasePart.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace fs = std::filesystem;

namespace {

// Turns a caller's file name and format text into an export call on the representation's part. The
// name becomes an absolute path with its links resolved, the format text selects a table entry,
// and the entry's kind selects the writer. Because the path is built first, a link that leaves its
// folder is refused before an unknown format is noticed. Writers answer 1 or 0, while refusals
// leave as exceptions. The batch operation runs the single export once per element and merges the
// answers.
enum class exportKindE { stl, jt, xt, bmp, jpg, step };

// Several names may share one kind. A name must be stored in lower case, because the lookup lowers
// only the caller's text.
struct exportFormatS {
    const char16_t* m_name;
    exportKindE m_kind;
};

// The formats in the order ExportToFile compares them.
constexpr exportFormatS kExportFormats[] = {
    {u"stl", exportKindE::stl},  {u"jt", exportKindE::jt},     {u"jtfile", exportKindE::jt},
    {u"xt", exportKindE::xt},    {u"x_t", exportKindE::xt},    {u"xtfile", exportKindE::xt},
    {u"bmp", exportKindE::bmp},  {u"jpg", exportKindE::jpg},   {u"jpeg", exportKindE::jpg},
    {u"stp", exportKindE::step}, {u"step", exportKindE::step},
};

// Compares whole names without regard to case: "JPEG" becomes "jpeg" and finds the jpg kind. The
// pointer refers to the constant table, so it stays valid and is not the caller's to free; null
// means an unknown format.
const exportFormatS* exportFormatNamed(const mzComStringC& format) {
    const mzComStringC lower = format.toLower();
    for (const exportFormatS& entry : kExportFormats) {
        if (lower == mzComStringC(entry.m_name)) {
            return &entry;
        }
    }
    return nullptr;
}

[[noreturn]] void throwUnsupportedFormat(const mzComStringC& format) {
    // The warning is the only place that names the rejected format; the exception carries the
    // general text.
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, kExportEngine,
                        mzComStringC("Unsupported Export Format: ") + format);
    throwProxyError(mzComStringC(u"Unsupported Export Format"));
}

// The part a preview or STEP export works on: the tag must name a part.
tag_t exportedPartOrThrow(tag_t tag) {
    if (livePart(tag) == nullptr) {
        throwProxyError(mzComStringC(u"Representation is not valid."));
    }
    return tag;
}

// An element of ExportToFiles' file names: a text only (a number names no file).
mzComStringC fileNameOfElement(const mzComVariantC& value, int32_t index) {
    mzComStringC text;
    if (value.getString(&text) != 0) {
        // The message counts from 1, so index 0 is reported as file name 1.
        throwProxyError("ExportToFiles: file name " + mzComStringC::number(index + 1) +
                        " is no text but " + value.typeName());
    }
    return requiredFileName(text, "ExportToFiles");
}

// Unlike a file name, a format need not be a text. A failed conversion is not reported here; the
// lookup in exportToFile decides what becomes of the result.
mzComStringC textOfElement(const mzComVariantC& value) {
    mzComStringC text;
    (void)value.toString(&text);
    return text;
}

// An element that holds no object yields a default dispatch instead of an error. Of the writers,
// only the STL export is handed the parameters.
mzIDispatchC dispatchOfElement(const mzComVariantC& value) {
    mzComPtrT<mzIUnknown> object;
    if (value.toObject(&object) != 0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(object);
}

} // namespace

mzComStringC pathText(const fs::path& path) {
    return mzComStringC::fromUtf8(path.string().c_str());
}

fs::path exportTargetPath(const mzComStringC& fileName) {
    const fs::path given(fileName.toUtf8());
    std::error_code error;
    fs::path absolute = fs::absolute(given, error);
    if (error) {
        absolute = given;
    }
    // With the current folder /work, "out/../a.stl" is first /work/out/../a.stl and here becomes
    // /work/a.stl.
    absolute = absolute.lexically_normal();
    // The folder with its links resolved; the name itself is looked at as it stands, so that a
    // link there is seen as a link.
    fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    if (error) {
        folder = absolute.parent_path();
    }
    const fs::path path = folder / absolute.filename();
    if (exportTargetC(path).isLinkOutOfFolder()) {
        throwProxyError(mzComStringC::fromUtf8(
            leavesFolderMessage("export target", absolute.filename().string(), "target", folder)
                .c_str()));
    }
    // A link at the name itself is followed only now, after the check that it stays in the folder,
    // so the caller gets the file behind the link.
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

fs::path exportFileInFolder(const fs::path& folder, const std::string& stem,
                            const std::string& extension) {
    // The stem is tested before joining because the extension would hide it: ".." with ".jpg"
    // gives "...jpg", an ordinary file name, and an empty stem gives ".jpg".
    const std::string name = stem + extension;
    const std::optional<fs::path> joined =
        stem.empty() || stem == "." || stem == ".."
            ? std::nullopt
            : joinInsideFolder(folder, name, modelPathDepthE::fileInFolder);
    if (!joined) {
        throwProxyError(mzComStringC::fromUtf8(
            leavesFolderMessage("export target", name, "target", folder).c_str()));
    }
    return *joined;
}

// Answers false for an invalid representation, where exportToFile throws. True means only that the
// name is known; the writer can still fail.
bool NX3dModelRepresentationImplC::canExportToFormat(const mzComStringC& format) {
    return isValid() && exportFormatNamed(format) != nullptr;
}

int32_t NX3dModelRepresentationImplC::exportToFile(const mzComStringC& fileName,
                                                   const mzComStringC& format,
                                                   const mzIDispatchC& parameters) {
    if (!isValid()) {
        throwProxyError(mzComStringC(u"Representation is not valid."));
    }
    const fs::path target = exportTargetPath(requiredFileName(fileName, "ExportToFile"));
    const exportFormatS* entry = exportFormatNamed(format);
    if (entry == nullptr) {
        throwUnsupportedFormat(format);
    }
    switch (entry->m_kind) {
    case exportKindE::stl:
        return exportStl(m_pHandle, target, parameters);
    case exportKindE::jt:
        return savePartAsJT(m_pHandle, pathText(target)) == 1 ? 1 : 0;
    case exportKindE::xt:
        return savePartAsXT(m_pHandle, pathText(target)) == 1 ? 1 : 0;
    case exportKindE::bmp:
    case exportKindE::jpg:
        // The preview replaces the target's extension, so a.jpeg is written as a.jpg. It also
        // answers 1 without writing a file when previews are turned off.
        return exportPreview(exportedPartOrThrow(m_pHandle), target,
                             entry->m_kind == exportKindE::bmp);
    case exportKindE::step:
        return exportStep(exportedPartOrThrow(m_pHandle), target);
    }
    // Every case above returns, so this is reached only by a kind without a case. A new kind needs
    // one, or canExportToFormat accepts a format that ends here.
    throwUnsupportedFormat(format);
}

int32_t NX3dModelRepresentationImplC::exportToFiles(const mzComVariantArrayC& fileNames,
                                                    const mzComVariantArrayC& formats,
                                                    const mzComVariantArrayC& parameters) {
    // The shortest array decides: three names, two formats and three parameters give two exports,
    // and the third name is not checked. With no elements the answer is 1.
    const int32_t count = std::min({fileNames.count(), formats.count(), parameters.count()});
    // Every name is looked at before the first file is written.
    std::vector<mzComStringC> names;
    for (int32_t i = 0; i < count; ++i) {
        names.push_back(fileNameOfElement(fileNames[i], i));
    }
    int32_t allWritten = 1;
    // Formats and link targets are checked only inside each export. An exception there ends the
    // loop, and files written before it remain.
    for (int32_t i = 0; i < count; ++i) {
        // Every export runs; one that answers 0 makes the whole answer 0.
        if (exportToFile(names[static_cast<size_t>(i)], textOfElement(formats[i]),
                         dispatchOfElement(parameters[i])) != 1) {
            allWritten = 0;
        }
    }
    return allWritten;
}

} // namespace KivoCadProxies::UGNX
