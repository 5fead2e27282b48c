#pragma once

// For code that passes the editor window along without using it.
namespace tilvard::editor {
class TForm1;
} // namespace tilvard::editor
