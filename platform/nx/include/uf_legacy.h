// Entry points of the older numbered C interface that the plug-in calls.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Fits the named view of the display part to its objects ("" for the work view), when fit is
   1: the view's centre and scale are set so that the projected box of the solid bodies it
   shows fills the graphics window, keeping the aspect, with 5 % of the window free on each side
   of the tighter axis (a part that shows no body keeps its view). A fit of 0 changes nothing. */
int uc6432(const char* view_name, int fit);

/* The orientation of the named view: rows X, Y, Z of the view in absolute coordinates. An
   unknown name answers NX_ERR_VIEW_NOT_FOUND and leaves values untouched. */
int uc6433(const char* view_name, double values[9]);

/* The transformation that takes a point's coordinates in the reference system to its
   coordinates in the destination system. A system is given as origin, X axis and Y axis
   (nine values; Y is made perpendicular to X). mx holds three rows of four values: the
   rotation row and the translation of each coordinate. status is 0, or
   NX_ERR_MATRIX_NOT_ORTHONORMAL for a zero X or a Y along X (mx untouched). */
void uf5940(const double ref_csys[9], const double dest_csys[9], double mx[12], int* status);

/* Applies a transformation of uf5940 to the point in place (x, y, z; the fourth value is
   kept). */
void uf5941(double pt[4], const double mx[12]);

/* Asks for a text: text (UF_UI_MAX_STRING_BUFSIZE bytes) holds the default in and the answer
   out, length its length. Answers 1 back, 2 cancel, 3 default accepted, 5 text entered. */
int uc1600(const char* prompt, char* text, int* length);
/* Lets the user pick one of count menu items (1..14, UF_UI_MENU_ITEM_BUFSIZE bytes each);
   default_item is the proposed one. Answers 1 back, 2 cancel, 4 + item for a picked item. */
int uc1603(const char* prompt, int default_item, const char menu[][38], int count);

} // extern "C"
