// Paths formed from the texts of a neutral model. A model is outside input (a catalogue, a
// download, a colleague): a file name, member name or foreign-file name it carries is joined to a
// folder of the conversion only when the result stays inside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// Whether a model text may name something below the folder, or only a file directly in it.
enum class modelPathDepthE { fileInFolder, belowFolder };

/// The folder joined with the model text (UTF-8) when the result stays inside the folder; nothing
/// otherwise. The text is a relative name: after every "\" is turned into "/", a text that is
/// empty, starts with "/", starts with a drive letter ("C:"), or has a ".." component is refused,
/// and so is one with a "/" when only a file directly in the folder is allowed. The joined path,
/// with symbolic links resolved for the part of it that exists, must lie below the folder (its
/// links resolved too), so a link inside the folder that points outside is refused as well. The
/// answer is the plain join (links not resolved), "\" turned into "/".
std::optional<std::filesystem::path> joinInsideFolder(const std::filesystem::path& folder,
                                                      const std::string& modelText,
                                                      modelPathDepthE depth);

/// Whether the model text (UTF-8) has a ".." component, after every "\\" is turned into "/": a
/// name that means to climb out of the folder it is given, whatever part of it is used.
bool climbsOutOfFolder(const std::string& modelText);

/// The most characters of a model text that a message quotes.
inline constexpr int32_t kQuotedTextLength = 200;
/// The text (UTF-8) as a message quotes it: its first kQuotedTextLength characters, followed by
/// "..." when it is longer.
std::string quotedModelText(const std::string& modelText);

/// The error of a refused text (quoted as quotedModelText does): "<what> '<text>' leaves the
/// <folderRole> folder '<folder>'", e.g. "file name '../x.prt' leaves the target folder
/// '/tmp/pool'".
std::string leavesFolderMessage(const std::string& what, const std::string& modelText,
                                const std::string& folderRole, const std::filesystem::path& folder);
