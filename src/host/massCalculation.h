// The customer weight calculation of NX parts that the catalogue asks for ("ZQEMassCalc"):
// whether a part gets a computed weight (its type and manual-weight attributes, NX variables),
// densities of its solid bodies from a density file, the mass of its bodies or the sum of its
// components' weights, rounded and written as the part's string attribute "RQ_WEIGHT". It
// reports only to NX's system log.
#pragma once

#include "uf_defs.h"

#include <string>

/// 0 when NX reports the part of that name (UTF-8) as not loaded; otherwise the calculation on
/// it and 1, whatever the calculation did.
int RunCalcMass(const char* name);

/// The whole calculation for the part.
void CalculateMass(tag_t part);

/// True when the part holds no component.
bool CheckPiecePart(tag_t part);
/// The sum of the "RQ_WEIGHT" numbers of the part's first-level components (0 for one without).
double CalculateMassFromComponents(tag_t part);
/// The mass in kilograms of the part's solid bodies, or of those of the reference set; a NaN
/// when NX could not compute it.
double CalculateMassFromBodies(tag_t part, tag_t referenceSet, bool wholePart);
/// Sets the density of every solid body of the part from the density file for its
/// "RQ_MATERIAL"; the bodies keep theirs when it cannot be had.
void AssignQuentarDensity(tag_t part);
/// The density (g/cm³) of the first line of the density file naming the material (ignoring
/// case), or -1 when there is none or the file cannot be read.
double GetDensityFromFile(const char* material);

/// The weight text of a mass: 100 or more without decimals, from 1 two decimals, below 1 as many
/// as reach the first significant digit, 0 as "0" (C locale); the format used goes to format.
/// Logs the exact and the rounded value. Empty for a negative mass or a NaN (logged).
std::string formatMassValue(double mass, std::string& format);
