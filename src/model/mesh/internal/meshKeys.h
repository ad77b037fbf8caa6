// The node keywords of the mesh documents, in one place for the classes that answer them and the
// operations that reach the children by them.
#pragma once

namespace meshKeys {

inline constexpr const char kMeshPart[] = "MESHPART";
inline constexpr const char kMeshAsm[] = "MESHASM";
inline constexpr const char kMeshPartPrefs[] = "MESHPARTPREFS";
inline constexpr const char kMeshAsmPrefs[] = "MESHASMPREFS";
inline constexpr const char kMeshSize[] = "MESHSIZE";
inline constexpr const char kMinPk[] = "MINPK";
inline constexpr const char kMaxPk[] = "MAXPK";
inline constexpr const char kPoints[] = "MESH3DPKS";
inline constexpr const char kNormals[] = "MESH3DNORS";
inline constexpr const char kPoint3d[] = "POINT3D";
inline constexpr const char kPatches[] = "MESHPATCHES";
inline constexpr const char kPatch[] = "MESHPATCH";
inline constexpr const char kPointNumbers[] = "MPKNRS";
inline constexpr const char kNormalNumbers[] = "MNORNRS";
inline constexpr const char kThreads[] = "MESHPARTTHRS";
inline constexpr const char kThread[] = "MESHPARTTHR";
inline constexpr const char kThreadStart[] = "MPTS";
inline constexpr const char kThreadEnd[] = "MPTE";
inline constexpr const char kThreadDiameter[] = "MPTD";
inline constexpr const char kRepContent[] = "MESHREPCONTENT";
inline constexpr const char kMembers[] = "MESHMEMS";
inline constexpr const char kMember[] = "MESHMEM";
inline constexpr const char kPoolId[] = "POOLID";
inline constexpr const char kMat[] = "MAT";
inline constexpr const char kExpMat[] = "EXPMAT";
inline constexpr const char kDocPool[] = "MESHDOCPOOL";

} // namespace meshKeys
