// The creation state of one 3D build (catalogue connection, calling application, the part file
// last built and the reason of a failure), the build data that carries it through the reader to
// every command, and the ping that lets the catalogue run while a long build proceeds.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>
#include <memory>

namespace asmSteps {
struct documentFilesS;
}

/// The options and results of one build: a plain value (copies and moves copy every member).
/// Lives with the caller for the whole build; the driver and the commands write out. One thread.
struct nxCreation3dS {
    /// The catalogue connection; when it holds an object, "ping" is called on it before every
    /// node of the build.
    mzIDispatchC catalogueConnection;
    struct inputS {
        /// The calling application ("vormnx" for the file conversion).
        mzComStringC applicationName;
        /// The neutral model file the document was read from, named with the line of a failing
        /// node in the error text ("" for a document handed over as a tree).
        mzComStringC modelFile;
    } input;
    struct outS {
        /// The full path (under Teamcenter the encoded name) of the part last built or shown.
        mzComStringC lastPartFileName;
        /// Why the build failed.
        mzComStringC errorText;
    } out;

    /// The defaults: no connection, empty texts. Traced as "createForLocal()".
    static nxCreation3dS createForLocal();
};

/// The build data of one build, on the stack of build3d's caller for the length of the build.
/// The commands reach it through the reader (ugReader3dC::ctrl) and address the creation state
/// as ctrl->options.
class localData3dC {
public:
    explicit localData3dC(nxCreation3dS& creation) : options(creation) {}
    localData3dC(const localData3dC&) = delete;
    localData3dC& operator=(const localData3dC&) = delete;

    nxCreation3dS& options;
    /// The part files the documents below the outermost assembly being built name, read once
    /// for all its levels (null outside an assembly's build).
    std::shared_ptr<asmSteps::documentFilesS> assemblyDocumentFiles;
};

/// 0 when the state holds no catalogue connection; otherwise calls "ping" on it without arguments
/// and answers the result as an integer (1 for an empty result, 0 for one that is no number).
/// A failed call throws the catalogue's error (mzComPtrT<mzIException>), so that the build's
/// handlers stop the build with it. Callers ignore the answer.
int32_t pingCatalogue(const nxCreation3dS& options);
