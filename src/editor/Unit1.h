#pragma once

#include "editor/board_painter.h"
#include "editor/edit_history.h"
#include "editor/editing_state.h"
#include "editor/editor_controls.h"
#include "editor/editor_state.h"
#include "editor/editor_texts.h"
#include "editor/live_check.h"
#include "editor/tile_edits.h"
#include "layout/model.h"
#include "os/command_line.h"
#include "solver/explain_failure.h"
#include "ui/form.h"
#include "ui/keys.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The editor window. Code that needs only part of it includes that part: the fixed texts
// (editor_texts.h), the controls (editor_controls.h), the view and mouse state
// (editor_state.h), or the class's name (form_fwd.h).
namespace tilvard::formats {
enum class Format;
} // namespace tilvard::formats

namespace tilvard::editor {

// The main window and layout editor. It owns the layout model, the editor's view and mouse
// state and every control; the jobs that open it (editor, info) show it through a view, and
// the generator job uses it without ever showing it.
//
// All handlers run on one thread, one at a time, in the order the window delivers events.
//
// What a view must do to show it: deliver the board's pointer events through plocha's
// mouseDown, mouseMove and mouseUp (moves also while a button is held outside the board, with
// the pointer captured), clicks of enabled buttons through click(), and tick each timer once
// per `interval` while it is `enabled`. The handlers change both (the blink interval encodes
// the editing mode, a press opens the double-click window), so the view re-reads them after
// every event it delivers; a timer that becomes enabled or gets a new interval starts counting
// afresh. It backs askYesNo with a yes/no message box and, on closing, keeps the window open
// when FormClose returns false; once FormClose has returned true it delivers no further board
// events.
//
// Beside that: the window delivers keys through onKeyDown, backs showInformation (F1's help),
// runInBackground (the save's search, with its progress window) and postToEventLoop (the live
// check's results), scales everything by zoom, shows the status line stav and every control's
// hint, and delivers the mouse wheel through onWheel, which pans the view a cell per notch. The
// live check runs on worker threads only while postToEventLoop is set; without it (tests, the
// generator job) it runs at once, inside the event that started it. Once FormClose has
// returned true no worker is left to post anything.
class TForm1 : public ui::Form, public EditorControls, public BoardViewState, public MouseState {
public:
    // Builds the static components and runs FormCreate. Argument 1 "generator" and argument 2
    // "lokal" change how loading and saving work; the program directory is where saves must
    // go.
    TForm1(os::CommandLine commandLine, std::filesystem::path programDirectory);
    ~TForm1() override;

    // Window events. FormClose releases the layout model and returns true: the window may
    // close. When the layout changed since the last successful load or save it first asks
    // kUnsavedQuestion through ask(); after "no" it returns false, releases nothing, and the
    // window stays open and usable.
    void FormCreate();
    bool FormClose();

    // Keys: Ctrl+O ">>", Ctrl+S "<<", 1-7 a layer's number, + and - the modes, Ctrl+Z undo,
    // Ctrl+Shift+Z and Ctrl+Y redo, Ctrl+Plus, Ctrl+Minus and Ctrl+0 the zoom, the arrows pan
    // the view, Home the start view, F1 the help, F5 the game page. Ignored while a mouse
    // button is held.
    void keyDown(const ui::KeyPress& key);

    // Undo and redo of the edits that changed tiles (add, remove, a layer drag, a move of a
    // layer's contents, a load): the model as it was, redrawn, "<<" and the unsaved mark
    // updated. False when there is nothing to undo or redo, or a mouse button is held.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    // The view over the grid: the cell shown at the board's top-left is (1 + viewX, 1 +
    // viewY). panView moves it by whole cells (clamped to the grid's positions) and redraws;
    // resetView returns to the start view (0, 0), where the board is drawn as it always was.
    void panView(int dx, int dy);
    void resetView();
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }

    // The status line's text as it is after the last event.
    const std::string& statusText() const { return stav.text; }
    // The line below it: the file's name, whether the layout has unsaved changes, and the
    // last outcome as a sentence (what was saved where, what was loaded, why nothing was).
    const std::string& outcomeText() const { return vysledek.text; }
    const std::string& lastOutcome() const { return outcome_; }

    // The window's size and the board's view. FormResize takes a client area the user gave
    // the window (never below the start size) and lays the board out in it: the start size
    // and whole cells. fitLayout (the "fit" key) shows the whole layout at the largest zoom
    // whose window fits the screen. After a load or an import the window grows to show the
    // layout whole where the screen allows, else the view pans to the layout.
    void FormResize(int width, int height);
    void fitLayout();
    // The painter (outline, the default, or filled) and the highlight of the tiles free in the
    // whole layout, each a toggle that redraws the board.
    BoardView boardView() const { return view_; }
    void toggleFilledView();
    void toggleFreeHighlight();
    bool highlightingFree() const { return highlightFree_; }
    // The tiles free in the whole layout (nothing on them, one side open), on every layer.
    int freeTileCount() const;
    // New (Ctrl+N): an empty layout, after the unsaved-work question; one step of undo.
    void newLayout();
    // Ctrl+R: the last files opened or saved, newest first, to load one of them; an entry
    // whose file has gone is taken off the list, with a message.
    void openRecentFile();
    // The live check of the layout after the last edit, and the tiles marked on the board
    // because no clearing order exists.
    const LiveCheckState& liveCheck() const { return check_; }
    const std::vector<solver::TilePlace>& markedTiles() const { return marks_; }
    // Frames the tiles at these places on the board (in a colour no layer uses) until the
    // next edit takes the frames away; redraws when the marks change.
    void markTiles(std::vector<solver::TilePlace> tiles);
    // Whether edits start a live check (on in the editor, off in the generator job).
    bool liveCheckEnabled = true;
    // Stops the live check's workers and waits for them; no result is delivered afterwards.
    void stopBackgroundWork();

    // Editing many tiles at once. Each runs as an event (through deliver), changes the layout
    // as one undo step or, when a rule refuses it, changes nothing and says why in the status
    // line (editing().outcome). The board's gestures for them are in plochaMouseDown.
    const EditingState& editing() const { return editing_; }
    const TileList& selection() const { return editing_.selection; }
    // Selects every tile of the shown layers (Ctrl+A); drops the selection and a waiting paste
    // (Escape).
    void selectAll();
    void dropSelection();
    // Delete; the arrows while a selection exists (a cell a step); X and Y.
    void deleteSelection();
    void moveSelection(int dx, int dy);
    void mirrorSelection(MirrorAxis axis);
    // Ctrl+C and Ctrl+X put the selection on the clipboard (Form::clipboard) as a clip; Ctrl+V
    // takes a clip from it and shows it at the cursor until a click on the board places it,
    // its lowest layer on the current one.
    void copySelection();
    void cutSelection();
    void startPaste();
    // Symmetric drawing (M): off, a vertical axis, a horizontal one, both. Switched on, the axes
    // lie at the layout's centre; setAxesAtCursor (Shift+M) puts them through the middle of the
    // tile the cursor frame shows, which then mirrors onto itself.
    void cycleSymmetry();
    void setAxesAtCursor();

    // Runs one handler as the window delivers an event: when the outermost handler returns,
    // an edit it made is recorded for undo, a live check starts and the status line is
    // updated. Every control's handler goes through it.
    void deliver(const std::function<void()>& handler);

    // Loading and saving (">>" and "<<"). ">>" also imports the layout files of other
    // programs (see importPeerLayout).
    void nacistClick(ui::SpeedButton& sender);
    // "Export" (Ctrl+E): writes the current layout in the peer format its file name's
    // extension names, chosen in exportovat. A format that cannot hold the layout, or a
    // failed write, is raised as formats::FormatError naming the file and the reason.
    void exportClick();
    void ulozitClick(ui::SpeedButton& sender);
    // "Hrat" (F5): deals the layout as a lokal save would (the count check, the search, the
    // face deal, all drawing from the process's generator), writes its game page into the
    // editor's temporary folder and opens it on the desktop (openOnDesktop); the outcome line
    // says where the page is. A layout that cannot be dealt gets the reason there and no page.
    // A page that cannot be written is raised as os::IoError naming the file and the reason.
    void playInBrowser();
    // The private folder the game pages go into, made on the first play; empty before it.
    const std::filesystem::path& pageFolder() const { return pageFolder_; }
    // Runs the save dialog and checks the chosen name; true when the file may be written.
    bool chooseSaveFile();

    // Board drawing.
    void drawTileOutline(int x, int y, ui::Colour colour, bool currentLook);
    void invertCursorFrame(int x, int y);
    void selectButtonClick(ui::SpeedButton& sender);
    void hideToggleClick(ui::SpeedButton& sender);
    void casovaniTimer();

    // Mouse editing. The board's events in its own pixels; a press and a release act on the
    // cursor cell of the last move, whatever the button.
    void plochaMouseMove(int x, int y);
    void plochaMouseDown();
    void plochaMouseUp();
    void dvojklikTimer();
    void pridejKostkuClick(ui::SpeedButton& sender);
    void uberKostkuClick(ui::SpeedButton& sender);

    // The layout model: firstLayer, currentLayer, totalTiles and solutionOrder.
    layout::Model model;

    // Whether the layout differs from what the last successful load or save left: set by every
    // edit that changes tiles (a tile added or removed, a layer dragged, a layer's contents
    // moved up or down the stack). A successful load or save clears it (markLayoutSaved); a
    // failed one leaves it as it is. Undo and redo set it to whether the layout they restore
    // is other than the state of the last successful load or save. FormClose and ">>" read it.
    bool layoutChanged = false;
    void markLayoutSaved() {
        layoutChanged = false;
        history_.markSaved();
    }

    const os::CommandLine& commandLine() const { return commandLine_; }
    const std::filesystem::path& programDirectory() const { return programDirectory_; }

    // The file the last successful load or save used; empty before the first.
    const std::filesystem::path& lastFile() const { return lastFile_; }
    // The layout's own name, which an export stores and the game page shows: the map's or
    // board's name an import took (kept through saves, since a .mjo holds no name), else the
    // stem of the file last loaded or saved; empty for a layout that has neither (New).
    const std::string& layoutName() const { return layoutName_; }
    // A layer is hidden while its hide toggle is shown flat.
    static bool isHidden(const layout::TLayer& layer);

private:
    void createStaticComponents();
    void createLayerControls(layout::TLayer& layer);

    // Removal as the editor does it: the tile whose position is the cursor cell goes, the
    // board is redrawn and remove mode (255 ms) is set; nothing happens without such a tile.
    void removeTileAtCursor();
    // Whether a tile of the current layer stops the cursor at its cell (add mode: a tile
    // added there would overlap; remove mode: a tile lies exactly there).
    bool cursorMeetsTile() const;
    void dragCurrentLayer(int dx, int dy);
    // Moves the current layer's contents one layer down (rowGrew) or up the stack.
    void moveLayerContents(bool rowGrew);
    // ">>" on a file of another program: one of its layouts (the user picks when it holds
    // several) replaces the layout, after the unsaved-work question, as an unsaved layout that
    // "<<" saves as a .mjo in the program directory; what did not fit is shown in a message
    // box. A malformed file raises formats::FormatError and changes nothing.
    void importPeerLayout(const std::filesystem::path& file, formats::Format format,
                          const std::string& bytes);
    // The save's checks and search before its caption: the refusal's caption, or nothing when
    // the model is numbered and holds a clearing order.
    std::optional<std::string> prepareSave();
    void redrawBoard();
    void moveView(int dx, int dy);
    void updateSaveButton();
    void wireHandlers();

    // Edit recording: beginEdit before the model changes; the outermost deliver records the
    // edit when the model then differs.
    void beginEdit();
    void afterEvent();
    void layoutEdited();
    void restore(EditHistory::Step step, bool undone);
    std::array<bool, layout::kLayerSlots> hiddenLayers() const;

    // Loads a layout file as ">>" does once its dialog has named the file.
    void loadFile(const std::filesystem::path& file);
    // The recent files: the file goes in front of the list the user's configuration keeps.
    void rememberFile(const std::filesystem::path& file);
    void startOpenDialogWhereLastFileWas();
    void layOutBoard();
    // The outcome line's lines beyond the first, in pixels, and the window grown or shrunk to
    // the lines its present text takes.
    int outcomeExtraHeight() const;
    void fitOutcomeLine();
    void setOutcomeLines(int lines);
    void showLoadedLayout();
    bool zoomFits(int zoom) const;
    void setOutcome(std::string sentence);
    void paintTile(const layout::TTile& tile, const layout::TLayer& layer);
    void drawFreeFrames();
    // The board gestures of the operations on many tiles: each returns whether it took the
    // event, so that the plain mouse's handling does not run.
    bool editingMouseDown();
    bool editingMouseMoveHeld();
    bool editingMouseUp();
    // Whether the cursor may enter cells where a new tile would overlap: while there is a
    // selection to press on or a paste to place.
    bool cursorMovesFreely() const;
    // Takes the tiles of hidden layers out of the selection.
    void dropHiddenFromSelection();
    // Puts an operation's result into the model as one edit, or its refusal into the outcome;
    // `what` names the operation at the start of the outcome's sentence.
    bool applyEdit(const EditResult& result, const std::string& what, bool selectPlaced);
    void refuseEdit(const std::string& what, const Refusal& refusal);
    // The operation's outcome, also as the last outcome the window shows.
    void tellOutcome(std::string sentence);
    void addSymmetricAtCursor();
    void removeSymmetricAtCursor();
    CellRect viewCells() const;
    // Draws the selection, the axes and the gesture's preview over the board.
    void drawEditingOverlay();

    void startLiveCheck();
    void showCheckResult(const LiveCheckResult& result);
    void updateStatusLine();
    void changeZoom(int zoom);

    os::CommandLine commandLine_;
    std::filesystem::path programDirectory_;
    std::filesystem::path lastFile_;
    std::string layoutName_;
    std::filesystem::path pageFolder_;
    // The name came from an import's map or board rather than from a file's name.
    bool nameFromImport_ = false;
    int viewX_ = 0;
    int viewY_ = 0;
    int eventDepth_ = 0;
    std::uint64_t checkGeneration_ = 0;
    bool ready_ = false;
    // The last recorded edit was a plain click's add: a double click's second press takes it
    // back and becomes one step with it.
    bool lastEditWasClickAdd_ = false;
    bool addingByClick_ = false;
    EditHistory history_;
    LiveCheckState check_;
    std::optional<LiveCheckResult> deferredCheck_;
    std::vector<solver::TilePlace> marks_;
    LiveCheck liveChecker_;
    BoardView view_ = BoardView::outline;
    bool highlightFree_ = false;
    std::string outcome_;
    // The status line's updates so far, one at the end of every event: the outcome set in the
    // event that started the live check, or later, keeps the outcome line's place; an older one
    // gives it to a "no"'s reason.
    std::uint64_t eventsShown_ = 0;
    std::uint64_t outcomeEvent_ = 0;
    std::uint64_t checkEvent_ = 0;
    // The outcome line's lines: it wraps, and the window grows by the further lines below the
    // board, which keeps its size.
    int outcomeLines_ = 1;
    EditingState editing_;
    // The edit being recorded is an operation that keeps the selection on what it placed.
    bool keepSelection_ = false;
};

} // namespace tilvard::editor
