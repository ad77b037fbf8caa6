// Teamcenter folders and items through NX's Teamcenter-manager calls: a sub-folder by name, the
// default folder of new items set by a folder path, and whether an item, its revision and a
// dataset exist. They work only while NX runs under Teamcenter and do not test that themselves.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

/// The answers of tcItemExists.
inline constexpr int32_t kTcItemExists = 1;
inline constexpr int32_t kTcItemMissing = 0;
inline constexpr int32_t kTcRevisionMissing = -2;
inline constexpr int32_t kTcItemQueryFailed = -3;

/// The first direct sub-folder of baseFolder whose name equals folderName exactly (with case),
/// in NX's order; 0 when there is none. Entries NX cannot describe are skipped.
tag_t findTeamcenterFolderByName(const tag_t& baseFolder, const mzComStringC& folderName);
/// Walks folderName ("A/B/C"; backslashes count as slashes) from the home folder of userName
/// (the root folder when it is empty) and makes the last folder NX's default folder: 1. Answers
/// 0 and leaves the default folder unchanged when NX cannot give the start folder or set the
/// default (errMsg := NX's message), when the path is empty (errMsg unchanged) or when a folder
/// of the path is missing (errMsg := "Der folgende Teamcenter Ordner existiert nicht: <name>."
/// translated, and a creation warning of level 50 "Teamcenter integration"). Traced as
/// "setTeamcenterDefaultFolder(userName,folderName,errMsg)".
int32_t setTeamcenterDefaultFolder(mzComStringC userName, mzComStringC folderName,
                                   mzComStringC& errMsg);
/// 1 when the item of that number has the revision (and, when dataSetName is not empty, the
/// "altrep" dataset of that name; else its master); 0 when there is no such item (a failed
/// lookup is reported); -2 when the item exists but the revision or dataset does not resolve;
/// -3 when NX failed to resolve it (reported with echo). Texts are handed to NX as UTF-8 cut to
/// 2700, 96 and 384 bytes, never inside a character.
int32_t tcItemExists(const mzComStringC& itemNumber, const mzComStringC& itemRevision,
                     const mzComStringC& dataSetName);
