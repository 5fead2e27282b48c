#pragma once

#include "layout/model.h"
#include "ui/bitmap.h"

// A picture of a whole layout as the editor draws its board.
namespace tilvard::sada {

// Every layer drawn as the editor draws it (its colour, 2 pixels right and up per layer
// number, the layers bottom to top) on a black bitmap just large enough for every tile, with
// a small black margin. A layout without tiles gives a small black bitmap.
ui::Bitmap layoutPicture(const layout::Model& model);

} // namespace tilvard::sada
