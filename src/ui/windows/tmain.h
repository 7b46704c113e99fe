#pragma once

#include <array>

#include <QMainWindow>

#include "core/diagram/diagram_canvas.h"
#include "core/diagram/smoothed_curves.h"
#include "core/interaction/slot_actions.h"
#include "core/interaction/tonplot_state.h"
#include "core/response/recent_files.h"
#include "draw/qt_text_renderer.h"
#include "ui/widgets/state_display.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;

namespace tonplot {

class ColorPanel;
class DiagramView;
class IndicatorSquare;
class TAbout;
class TSettings;
class TSetup;
class TypedLengthLimit;
class UserDialogs;
enum class RangeField;

// The main window: the diagram, the load and settings buttons of the nine slots, the range
// fields, the calculator, the cursor read-out and the menu. It owns all of the program's state.
class TMain : public QMainWindow, public StateDisplay {
  Q_OBJECT

 public:
  explicit TMain(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~TMain() override;

  TonplotState& state() override { return state_; }
  // The secondary windows belong to this one and are built the first time they are needed, from
  // the state as it is then: the diagram settings dialog, the response settings window, the About box.
  TSetup* setup();
  TSettings* settings();
  TAbout* about();

  // The fill colour of a slot's indicator square.
  void setIndicatorColor(int slot, TColor color);
  // Shows the slot's comment label as the model holds it: caption, the slot's colour, shown or
  // hidden, and its place; it is sized to the box its caption is painted on.
  void showCommentLabel(int slot) override;
  // After a new caption or colour: a label that now reaches the image's right border is pulled
  // back inside (in the model), then shown.
  void fitCommentLabel(int slot) override;
  // Shows what an action on `slot` asks for, in the order the window always did: indicator,
  // label, the setup window's box, the redraw, and last the message.
  void showAction(int slot, const ActionShown& shown) override;
  // Lights the calculator panels the model's selection holds.
  void showCalcPanels();

  // Repaints the whole diagram from the state and shows it.
  void Draw_Box() override;

  // Loading: the load button LoadFRD1..LoadFRD4, LoadZMA1..LoadZMA4 of slot 0..7.
  void LoadRD(int slotIndex);
  // What LoadRD does once the user has chosen `path` for slot 0..7.
  void LoadRDFromPath(int slotIndex, const QString& path);
  // Loads each file (a relative path from the working directory) into the first empty slot of its
  // kind, as a drop or the desktop's "Open With" does; files without a free slot are named in one
  // message.
  void LoadFiles(const QStringList& files);
  // The File menu's items FSlot1..FSlot4 and ZSlot1..ZSlot4 (item 0..3): the matching load button's LoadRD.
  void FSlotClick(int item);
  void ZSlotClick(int item);

  // File > Import FRD... and Import ZMA...: another program's export, chosen in the import dialog,
  // converted and loaded into the first empty slot of that kind.
  void ImportClick(char kind);
  // Imports `path` into slot 0..7 with the follow-ups of a load.
  void ImportRD(int slotIndex, const QString& path);
  // Imports each file into the first empty slot of its kind (by the name, as LoadFiles decides);
  // files without a free slot are named in one message.
  void ImportFiles(const QStringList& files);

  // File > Save Picture... and Save Picture at 2×...: the diagram as shown, comment labels
  // included, as a PNG, SVG or PDF by the chosen name's extension, at `scale` times its size.
  void SavePictureClick(int scale);

  // The File menu's recent files RecentFile1..RecentFile4, newest first; loading one is loading
  // its path as a file named on the command line.
  QAction* recentFileAction(int index) { return recentActions_[static_cast<std::size_t>(index)]; }
  void RecentFileClick(int index);

  // The range fields Edit1..Edit4 (Edit1Exit..Edit4Exit, Edit1KeyDown..Edit4KeyDown): leaving a
  // field (or Enter) checks and applies it; Up/Down step the text.
  void EditExit(RangeField field);
  void EditKeyDown(RangeField field, int key);

  // The cursor read-out of a pointer move over the image (image pixels).
  void Image1MouseMove(int X, int Y);

  void DiagramSetupClick();
  void Exit_ButtonClick();
  void About1Click();
  void ViewerHelpClick();

 protected:
  // Files dropped on the window load into the first empty slot of their kind.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Exit and the title bar's close end the program, whatever secondary window is shown.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  void BuildFileMenu(QMenu* file);
  void BuildRecentFileItems(QMenu* file);
  // The recent-file items as the list holds them now.
  void ShowRecentFiles();
  // Each file, in order, into the first empty slot of its kind by `read` (a load or an import);
  // the files without a free slot are named in one message.
  void PlaceFiles(const QStringList& files, void (TMain::*read)(int, const QString&));
  // The files that found no free slot, in one message.
  void SayNoFreeSlot(const std::vector<std::string>& withoutSlot);
  void EnableFileDrops();
  void BuildDiagramArea();
  void BuildSlotBox(QGroupBox* box, int firstSlot, const char* loadPrefix, const char* setPrefix, int firstShape);
  void BuildRangeBox();
  void BuildCalculator();
  void BuildOtherControls();
  void StartUp();

  UserDialogs& dialogs_;
  TonplotState state_;
  std::string startDirectory_;
  RecentFileList recent_;
  // File > Minimum phase for files without phase, applied to every import while it is ticked.
  bool importMinimumPhase_ = false;
  QtTextRenderer textRenderer_;
  DiagramCanvas canvas_;
  // Smoothed curves of the last redraw, computed again only for a slot whose inputs changed.
  SmoothedCurves smoothedCurves_;

  TSettings* settings_ = nullptr;
  TAbout* about_ = nullptr;
  TSetup* setup_ = nullptr;

  QWidget* client_ = nullptr;
  DiagramView* image_ = nullptr;
  std::array<QLabel*, SlotCount> commentLabels_{};
  std::array<IndicatorSquare*, SlotCount> indicators_{};
  std::array<QPushButton*, 8> loadButtons_{};
  std::array<QPushButton*, SlotCount> setButtons_{};
  std::array<ColorPanel*, 12> calcPanels_{};
  std::array<QLineEdit*, 4> rangeEdits_{};
  // The typed-length limits of Edit3 and Edit4 (none for the frequency fields).
  std::array<TypedLengthLimit*, 4> rangeLimits_{};
  QPushButton* calcEquals_ = nullptr;
  QPushButton* diagramSetup_ = nullptr;
  QPushButton* copyToClip_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  std::array<QLabel*, 4> cursorPanels_{};
  QMenu* fileMenu_ = nullptr;
  std::array<QAction*, kRecentFileMax> recentActions_{};
  QAction* recentSeparator_ = nullptr;

 private:
  // The connections of each concern, made once the window is built and started.
  void ConnectSettingsButtons();
  void ConnectMouseEditing();
  void ConnectCalculator();
  void ConnectCommentLabels();
  void ConnectClipboard();
  // The editing step of a pointer move inside the plot while a stroke is in progress.
  void Image1EditingStep(int X, int Y, const CursorReading& reading);
  // The slot settings buttons SetFRD1..SetFRDResult: the slot fills the settings window, shown when loaded.
  void SetRD(int slot);
  void Image1MouseDown(Qt::MouseButton button, int X, int Y);
  void Image1MouseUp();
  // The calculator's twelve panels Panel1..Panel12 (index 0..11) and its "=" button.
  void PanelClick(int index);
  void Button3Click();
  // Label1MouseDown, Label1MouseMove and Label1MouseUp of the nine comment labels.
  bool CommentLabelEvent(int slot, QEvent* event);
  void Copy_to_ClipClick();
  // The diagram with the visible comment labels painted in, as the copy and Save Picture take it.
  void DrawWithLabels(DiagramCanvas& canvas);

  // The window tests read the canvas, the recent-file list and the controls by slot.
  friend class WindowTestAccess;
};

}  // namespace tonplot
