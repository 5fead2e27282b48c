#pragma once

#include "layout/model.h"
#include "ui/bitmap.h"

// The batch tool's pictures of layouts: every tile a block filled with its layer's colour and
// edged in black, drawn bottom layer first, each layer shifted as on the editor's board, so
// that stacks and neighbours read at a glance.
namespace tilvard::sada {

// The picture of the whole layout on black, with the given margin in pixels on every side: the
// same size and placement as the editor's outline picture (editor::layoutPicture), each tile
// filling the inside of its thin outline, the outline itself black. An empty layout gives a
// margin-sized black square.
ui::Bitmap filledLayoutPicture(const layout::Model& model, int margin);

} // namespace tilvard::sada
