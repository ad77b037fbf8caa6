// nxhost's convert command: the plug-in started as NX starts it, each model file converted as
// the catalogue asks for it, the progress and total lines, the plug-in ended.
#pragma once

#include <string>
#include <vector>

struct convertOptionsS {
    std::string plugin;               // the plug-in library
    std::string catalogue;            // the catalogue's folder; empty: the default one
    std::string target;               // the folder the parts go to
    std::vector<std::string> files;   // the model files, in order
    bool native = false;              // format NATIVE instead of META3DV2
    std::vector<std::string> exports; // formats each converted part is exported to (--export)
    std::string journal;              // file the catalogue's journal goes to (--journal)
    bool overwrite = false;           // parts built before are built again (--overwrite)
};

/// Runs the conversion and prints its lines; 0 when every file converted (and exported), 1 when
/// one failed, the target is no folder and cannot be made one, or the plug-in could not be
/// started or loaded. Source files and target are taken from the working folder when relative.
int runConvert(const convertOptionsS& options);
