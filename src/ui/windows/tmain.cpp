/*
 * Builds the main window from controls placed at fixed pixels and carries events between them and
 * state_. The constructor creates the controls first, StartUp then fills them from state_ and
 * draws, and the remaining handlers are connected last. One slot number indexes state_.Slots,
 * state_.Labels and the arrays of buttons, indicators and comment labels, so these must stay in
 * step. A change goes into state_ first; Draw_Box then paints the canvas from it and has the view
 * take a new picture, while showCommentLabel copies a label's model to its widget.
 */
#include "ui/windows/tmain.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include "core/diagram/redraw.h"
#include "core/interaction/cursor_readout.h"
#include "core/interaction/label_drag.h"
#include "core/interaction/main_layout.h"
#include "core/rangecalc/range_fields.h"
#include "core/response/number_text.h"
#include "core/response/recent_files.h"
#include "ui/widgets/color_panel.h"
#include "ui/widgets/event_filters.h"
#include "ui/widgets/floppy_icon.h"
#include "ui/widgets/indicator_square.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/typed_length_limit.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/widgets/window_stacking.h"
#include "ui/widgets/window_style.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/manual_location.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

namespace tonplot {

namespace {

// %1: the manual's path.
constexpr const char* kMsgNoHelpViewer =
    "No program here opens the manual (install xdg-utils and a web browser).\nThe manual is %1";

// The bevel ends at x = 649 and the lowest group boxes at 328 + 153 = 481, so both fit. A control
// placed beyond this size is cut off, because the window cannot be enlarged.
constexpr int kClientWidth = 650;
constexpr int kClientHeight = 488;

// The ballot box with a check mark that the slot settings buttons show.
QPushButton* MakeSettingsButton(const QString& name, int x, int y, QWidget* parent) {
  auto* button = MakeButton(name, QString(QChar(0x2611)), x, y, 25, 25, parent);
  // A font set on the button itself takes the place of the 10-pixel one it would inherit from the
  // window.
  QFont symbol = UiFont();
  symbol.setPixelSize(16);
  button->setFont(symbol);
  return button;
}

}  // namespace

// canvas_ is built from state_ and textRenderer_, so the class must declare both before it:
// members are initialised in the order of their declaration, not in the order written here.
TMain::TMain(UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs),
      canvas_(state_.Geometry.ImageWidth, state_.Geometry.ImageHeight, textRenderer_) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(QStringLiteral("Tonplot v3.0"));
  setFont(UiFont());

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client_);

  BuildMenu();
  BuildDiagramArea();
  {
    auto* freqBox = MakeGroup(QStringLiteral("FrequencyBox"), QStringLiteral("Frequency RD"), 8, 328, 89, 153, client_);
    BuildSlotBox(freqBox, 0, "LoadFRD", "SetFRD", 1);
    auto* impBox =
        MakeGroup(QStringLiteral("ImpedanceBox"), QStringLiteral("Impedance RD"), 104, 328, 89, 153, client_);
    BuildSlotBox(impBox, 4, "LoadZMA", "SetZMA", 5);
  }
  BuildRangeBox();
  BuildCalculator();
  BuildOtherControls();
  // The comment labels lie over the image, which was created before them.
  for (QLabel* label : commentLabels_) label->raise();

  // The window takes its size from the menu bar and the fixed client area, and the user cannot
  // resize it. activate() applies this at once instead of waiting for the event loop.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  // Needs every control built, since it reaches the labels, indicators and range fields through
  // the arrays that the build steps filled.
  StartUp();
  ConnectSettingsButtons();
  ConnectMouseEditing();
  ConnectCalculator();
  ConnectCommentLabels();
  ConnectClipboard();
  EnableFileDrops();
}

TMain::~TMain() = default;

void TMain::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  fileMenu_ = bar->addMenu(QStringLiteral("&File"));
  fileMenu_->setObjectName(QStringLiteral("File1"));
  BuildFileMenu(fileMenu_);
  // F10 opens the first menu, as on other desktops' programs; Alt+F comes with the mnemonic.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(fileMenu_->menuAction()); });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  QAction* viewHelp = help->addAction(QStringLiteral("View &Help"));
  viewHelp->setObjectName(QStringLiteral("ViewerHelp"));
  connect(viewHelp, &QAction::triggered, this, &TMain::ViewerHelpClick);
  help->addSeparator()->setObjectName(QStringLiteral("N1"));
  QAction* about = help->addAction(QStringLiteral("&About"));
  about->setObjectName(QStringLiteral("About1"));
  connect(about, &QAction::triggered, this, &TMain::About1Click);
}

void TMain::BuildFileMenu(QMenu* file) {
  QMenu* openFrd = file->addMenu(QStringLiteral("&Load FRD..."));
  openFrd->setObjectName(QStringLiteral("OpenFRD1"));
  QMenu* openZma = file->addMenu(QStringLiteral("Load &ZMA..."));
  openZma->setObjectName(QStringLiteral("OpenZMA1"));
  // i runs from 0 while captions and object names count from 1: i = 2 gives "Slot&3" and FSlot3,
  // and calls FSlotClick(2). The & makes the digit the item's mnemonic.
  for (int i = 0; i < 4; ++i) {
    const QString caption = QStringLiteral("Slot&%1").arg(i + 1);
    QAction* f = openFrd->addAction(caption);
    f->setObjectName(QStringLiteral("FSlot%1").arg(i + 1));
    connect(f, &QAction::triggered, this, [this, i] { FSlotClick(i); });
    QAction* z = openZma->addAction(caption);
    z->setObjectName(QStringLiteral("ZSlot%1").arg(i + 1));
    // The handler gets the row, 0 to 3, as FSlotClick does, and not the numbers 4 to 7 under which
    // the impedance slots are stored.
    connect(z, &QAction::triggered, this, [this, i] { ZSlotClick(i); });
  }
  QAction* importFrd = file->addAction(QStringLiteral("&Import FRD..."));
  importFrd->setObjectName(QStringLiteral("ImportFRD1"));
  connect(importFrd, &QAction::triggered, this, [this] { ImportClick(kKindFrd); });
  QAction* importZma = file->addAction(QStringLiteral("Import Z&MA..."));
  importZma->setObjectName(QStringLiteral("ImportZMA1"));
  connect(importZma, &QAction::triggered, this, [this] { ImportClick(kKindZma); });
  QAction* minimumPhase = file->addAction(QStringLiteral("Minimum p&hase for files without phase"));
  minimumPhase->setObjectName(QStringLiteral("ImportMinimumPhase1"));
  minimumPhase->setCheckable(true);
  // toggled reports each change of the tick, whether made by the user or by code. Nothing is sent
  // for the initial unticked state, so the member's own initial value has to match it.
  connect(minimumPhase, &QAction::toggled, this, [this](bool on) { importMinimumPhase_ = on; });
  QAction* savePicture = file->addAction(QStringLiteral("Save &Picture..."));
  savePicture->setObjectName(QStringLiteral("SavePicture1"));
  connect(savePicture, &QAction::triggered, this, [this] { SavePictureClick(1); });
  QAction* savePictureLarge = file->addAction(QStringLiteral("Save Picture at &2×..."));
  savePictureLarge->setObjectName(QStringLiteral("SavePicture2"));
  connect(savePictureLarge, &QAction::triggered, this, [this] { SavePictureClick(2); });
  BuildRecentFileItems(file);
  file->addSeparator()->setObjectName(QStringLiteral("Line1"));
  QAction* exitItem = file->addAction(QStringLiteral("E&xit"));
  exitItem->setObjectName(QStringLiteral("Exit1"));
  connect(exitItem, &QAction::triggered, this, &TMain::Exit_ButtonClick);
}

void TMain::BuildDiagramArea() {
  auto* bevel = new QFrame(client_);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(0, 0, 649, 321);

  image_ = new DiagramView(canvas_, client_);
  image_->move(kDiagramImageLeft, kDiagramImageTop);
  connect(image_, &DiagramView::clicked, this, &TMain::Draw_Box);
  // The button state is dropped here; Image1MouseMove tells a drag by state_.Pointer.PointerDown
  // instead.
  connect(image_, &DiagramView::moved, this, [this](int x, int y, Qt::MouseButtons) { Image1MouseMove(x, y); });

  for (int i = 0; i < SlotCount; ++i) {
    // This text is replaced before the window is shown: fitCommentLabel below ends by setting the
    // caption from state_.Labels.
    auto* label = new QLabel(QStringLiteral("Комментарий"), client_);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    // Captions come from file names and typed legends, which are never markup.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    // The diagram's own font, on the box the clipboard copy paints, so screen and copy agree.
    label->setFont(textRenderer_.font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    // Stored before the call below, because fitCommentLabel finds the label through this array. It
    // also reads the size and position of image_, which therefore has to be created and moved
    // before this loop.
    commentLabels_[static_cast<std::size_t>(i)] = label;
    fitCommentLabel(i);
  }
}

// Fills one group box with four rows of a load button, a settings button and an indicator. Row 2
// of the impedance box, for example, is slot 4 + 2 = 6 at y = 24 + 64 = 88, with the names
// LoadZMA3, SetZMA3 and Shape7. Only the load buttons are connected here; the settings buttons
// wait for ConnectSettingsButtons.
void TMain::BuildSlotBox(QGroupBox* box, int firstSlot, const char* loadPrefix, const char* setPrefix, int firstShape) {
  const QIcon floppy = FloppyIcon();
  for (int row = 0; row < 4; ++row) {
    const int y = 24 + 32 * row;
    const int slot = firstSlot + row;
    QPushButton* load =
        MakeButton(QString::fromLatin1(loadPrefix) + QString::number(row + 1), QString(), 8, y, 25, 25, box);
    load->setIcon(floppy);
    load->setIconSize(QSize(16, 16));
    // slot is captured by value, since the local variable is gone by the time the button is
    // clicked.
    connect(load, &QPushButton::clicked, this, [this, slot] { LoadRD(slot); });
    loadButtons_[static_cast<std::size_t>(slot)] = load;

    setButtons_[static_cast<std::size_t>(slot)] =
        MakeSettingsButton(QString::fromLatin1(setPrefix) + QString::number(row + 1), 40, y, box);

    auto* shape = new IndicatorSquare(box);
    shape->setObjectName(QStringLiteral("Shape%1").arg(firstShape + row));
    // Eight pixels down centres the 9-pixel square beside the 25-pixel buttons: (25 - 9) / 2 = 8.
    shape->setGeometry(72, y + 8, 9, 9);
    indicators_[static_cast<std::size_t>(slot)] = shape;
  }
}

void TMain::BuildRangeBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("RangeBox"), QStringLiteral("Data Range"), 200, 328, 121, 153, client_);
  struct Row {
    const char* label;
    const char* caption;
    const char* edit;
    int editX;
    int editWidth;
    const char* unitName;
    QString unit;
  };
  const Row rows[] = {
      {"LabelFmin", "Fmin = ", "Edit1", 56, 41, "LabelHzmin", QStringLiteral("Hz")},
      {"LabelFmax", "Fmax = ", "Edit2", 56, 41, "LabelHzmax", QStringLiteral("Hz")},
      {"LabelRange", "Range = ", "Edit3", 72, 25, "LabeldB", QStringLiteral("dB")},
      {"LabelZmax", "Z max = ", "Edit4", 72, 25, "LabelOhm", QString(QChar(0x03A9))},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    const int y = 24 + 32 * i;
    MakeLabel(QString::fromLatin1(r.label), QString::fromLatin1(r.caption), 12, y + 4, box);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(r.edit));
    edit->setGeometry(r.editX, y, r.editWidth, 17);
    // Takes the same top as the label made above, in the same parent. The geometry has to be set
    // first, because the margin is worked out from the field's position and height.
    LineUpWithLabel(edit, y + 4);
    // Edit3 and Edit4 take four typed characters, but the arrow keys may print up to eleven.
    if (i >= 2) {
      edit->setMaxLength(static_cast<int>(kSmallFieldStepTextMax));
      // Only entries 2 and 3 are filled here, so code that uses the array must not expect a limit
      // for Edit1 and Edit2.
      rangeLimits_[static_cast<std::size_t>(i)] = new TypedLengthLimit(4, edit);
      edit->setValidator(rangeLimits_[static_cast<std::size_t>(i)]);
    }
    // The row number doubles as the RangeField value, so the rows above, the enumerators and the
    // values array in StartUp must keep one order.
    const auto field = static_cast<RangeField>(i);
    // Each key still reaches the field as usual.
    WatchLineEdit(
        edit, [this, field] { EditExit(field); },
        [this, field](int key) {
          EditKeyDown(field, key);
          return false;
        });
    rangeEdits_[static_cast<std::size_t>(i)] = edit;
    MakeLabel(QString::fromLatin1(r.unitName), r.unit, 100, y + 4, box);
  }
}

void TMain::BuildCalculator() {
  QGroupBox* box =
      MakeGroup(QStringLiteral("GroupBox2"), QStringLiteral("FRD Calculator"), 328, 328, 105, 153, client_);
  const char* captions[12] = {"1", "2", "3", "4", "+", "-", "/", "x", "1", "2", "3", "4"};
  // Three rows of four panels: operand numbers, operators, operand numbers. For i = 6, the "/"
  // panel, x is 8 + 24 * 2 = 56 and y is 24 + 24 * 1 = 48, and the object is named Panel7.
  for (int i = 0; i < 12; ++i) {
    auto* panel = new ColorPanel(QString::fromLatin1(captions[i]), box);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setGeometry(8 + 24 * (i % 4), 24 + 24 * (i / 4), 17, 17);
    calcPanels_[static_cast<std::size_t>(i)] = panel;
  }
  auto* bevel = new QFrame(box);
  bevel->setObjectName(QStringLiteral("Bevel2"));
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bevel->setGeometry(8, 96, 89, 9);

  calcEquals_ = MakeButton(QStringLiteral("Button3"), QStringLiteral("="), 16, 112, 25, 25, box);
  // The result slot gets no load button here, but its settings button and indicator go into the
  // same arrays as the other slots', so setIndicatorColor works for it unchanged.
  setButtons_[ResultSlot] = MakeSettingsButton(QStringLiteral("SetFRDResult"), 56, 112, box);
  auto* shape = new IndicatorSquare(box);
  shape->setObjectName(QStringLiteral("Shape9"));
  shape->setGeometry(88, 120, 9, 9);
  indicators_[ResultSlot] = shape;
}

void TMain::BuildOtherControls() {
  diagramSetup_ =
      MakeButton(QStringLiteral("DiagramSetup"), QStringLiteral("Diagram Settings"), 440, 336, 97, 25, client_);
  connect(diagramSetup_, &QPushButton::clicked, this, &TMain::DiagramSetupClick);
  copyToClip_ =
      MakeButton(QStringLiteral("Copy_to_Clip"), QStringLiteral("Copy to Clipboard"), 440, 368, 97, 25, client_);

  QGroupBox* cursorBox =
      MakeGroup(QStringLiteral("Cursor_box"), QStringLiteral("Cursor position"), 544, 328, 97, 121, client_);
  const char* names[4] = {"Freq", "Mag", "Phase", "Imp"};
  const char* idle[4] = {"Frequency", "Magnitude", "Phase", "Impedance"};
  // The idle words stay until Image1MouseMove first has a text for the panel. The order Freq, Mag,
  // Phase, Imp must match the texts array there, which fills the panels by index.
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QLabel(QString::fromLatin1(idle[i]), cursorBox);
    panel->setObjectName(QString::fromLatin1(names[i]));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(16, 24 + 24 * i, 65, 17);
    cursorPanels_[static_cast<std::size_t>(i)] = panel;
  }

  exitButton_ = MakeButton(QStringLiteral("Exit_Button"), QStringLiteral("Exit"), 544, 456, 97, 25, client_);
  connect(exitButton_, &QPushButton::clicked, this, &TMain::Exit_ButtonClick);
}

void TMain::StartUp() {
  for (int i = 0; i < SlotCount; ++i) {
    // Hides only the widget: the Visible flag in state_.Labels is untouched and decides again at
    // the next showCommentLabel.
    commentLabels_[static_cast<std::size_t>(i)]->hide();
    setIndicatorColor(i, clGray);
  }
  // Taken once, so ViewerHelpClick later looks for the manual in the start-up folder even if the
  // working directory has changed since.
  startDirectory_ = WorkingDirectory();
  ReadRecentFiles(recent_, startDirectory_);
  ShowRecentFiles();

  double* values[4] = {&state_.ViewFreqMin, &state_.ViewFreqMax, &state_.DbRange, &state_.ZMax};
  for (int i = 0; i < 4; ++i) {
    // Each limit is rounded to the text its field shows and then read back, so that the diagram
    // uses exactly what the user sees: a value of 19.6 would show as 20 and be used as 20. The
    // first drawing comes after this loop for the same reason.
    const std::string text = FormatNumber("%-.0f", *values[i]);
    *values[i] = ReadNumber(text);
    rangeEdits_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(text));
  }
  Draw_Box();
}

void TMain::setIndicatorColor(int slot, TColor color) { indicators_[static_cast<std::size_t>(slot)]->setColor(color); }

// Copies one label's model to its widget: text, colour of the slot's magnitude curve, size, place
// and visibility. It leaves the model alone, so it can be repeated at any time.
void TMain::showCommentLabel(int slot) {
  const std::size_t index = static_cast<std::size_t>(slot);
  const CommentLabel& model = state_.Labels[index];
  QLabel* label = commentLabels_[index];
  label->setText(QString::fromStdString(model.Caption));
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, ToQColor(state_.Slots[index].MagColor));
  label->setPalette(p);
  const std::string caption = model.Caption;
  // A caption wider than the image ends at the image's edge, as the clipboard copy cuts it.
  const int width = std::clamp(image_->width() - model.X, 0, textRenderer_.TextWidth(caption));
  // With 30 pixels left to the image's edge, a 50-pixel caption gets a width of 30; a label at or
  // past the edge gets 0.
  label->resize(width, textRenderer_.TextHeight(caption));
  // The model counts in image pixels, but the label is a child of the client area, so the image's
  // own position is added.
  label->move(image_->x() + model.X, image_->y() + model.Y);
  label->setVisible(model.Visible);
}

// For use after Caption has changed, as the measured width comes from the new text. When the
// caption is unchanged, showCommentLabel alone is enough.
void TMain::fitCommentLabel(int slot) {
  CommentLabel& model = state_.Labels[static_cast<std::size_t>(slot)];
  // A caption that grew near the right edge pulls its label back inside the image.
  const ControlRect box{model.X, model.Y, textRenderer_.TextWidth(model.Caption),
                        textRenderer_.TextHeight(model.Caption)};
  // Only X is corrected, and it is written back to the model, so later calls start from the
  // corrected place. The bounds begin at 0, 0 because label positions are relative to the image.
  model.X = KeepLabelInside(box, {0, 0, image_->width(), image_->height()});
  showCommentLabel(slot);
}

// Brings the window up to date with what an action on a slot reports. The message boxes come last
// because they are modal: the indicator, label and diagram behind them already show the result.
void TMain::showAction(int slot, const ActionShown& shown) {
  if (shown.indicator) setIndicatorColor(slot, *shown.indicator);
  // A changed caption takes precedence, since fitCommentLabel ends in showCommentLabel and so
  // covers any other label change as well.
  if (shown.captionChanged) fitCommentLabel(slot);
  else if (shown.labelChanged) showCommentLabel(slot);
  // A setup window not built yet will show the switch from the state.
  if (shown.tickSwitch && setup_) setup_->checkBox(*shown.tickSwitch)->setChecked(true);
  if (shown.redraw) Draw_Box();
  if (!shown.message.empty()) dialogs_.ShowMessage(this, FileNameToQt(shown.message));
  if (!shown.warning.empty()) dialogs_.ShowMessage(this, FileNameToQt(shown.warning));
}

void TMain::Draw_Box() {
  // The qualified name is needed, because inside the class a plain Draw_Box finds this member and
  // not the function that paints the canvas.
  tonplot::Draw_Box(state_, canvas_, smoothedCurves_);
  // The view paints from its own copy of the canvas, so without this the screen would keep the
  // previous picture.
  image_->refresh();
}

void TMain::Image1MouseMove(int X, int Y) {
  // A text without a value leaves its panel showing what it showed before, while an empty string
  // would clear it. Editing goes on only while the pointer is inside and held down, so a drag
  // pauses outside.
  const CursorReadout out = ReadCursor(state_, X, Y);
  const std::optional<std::string>* texts[4] = {&out.texts.Freq, &out.texts.Mag, &out.texts.Phase, &out.texts.Imp};
  for (int i = 0; i < 4; ++i)
    if (texts[i]->has_value()) cursorPanels_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(**texts[i]));
  if (out.inside && state_.Pointer.PointerDown) Image1EditingStep(X, Y, out.reading);
}

void TMain::DiagramSetupClick() {
  TSetup* window = setup();
  // Comes before show() because changing the stay-on-top hint hides a window that is already open.
  // raise() and activateWindow() then bring forward a window that was already shown, for which
  // show() alone does nothing.
  OpenAboveProgramWindows(window);
  window->show();
  window->raise();
  window->activateWindow();
}

void TMain::Exit_ButtonClick() {
  // Loaded is cleared together with the arrays, so no slot still claims data that has been
  // released. Closing from the title bar goes straight to closeEvent without passing through this
  // loop.
  for (ResponseSlot& slot : state_.Slots) {
    if (!slot.Loaded) continue;
    ReleaseArrays(slot);
    slot.Loaded = false;
  }
  close();
}

void TMain::closeEvent(QCloseEvent* event) {
  // The base class decides first, so that a refused close leaves the secondary windows as they
  // are.
  QMainWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  // The secondary windows are top-level windows of their own: one left shown would keep the
  // program running without its main window.
  const std::array<QWidget*, 3> secondary = {settings_, setup_, about_};
  for (QWidget* window : secondary)
    if (window) window->hide();
  // Only a running loop ends; a window closed without one (in a test) ends nothing else.
  QCoreApplication::exit(0);
}

void TMain::About1Click() {
  TAbout* window = about();
  // The same order as in DiagramSetupClick, and for the same reason; the About box is not modal,
  // so it may already be open behind another window.
  OpenAboveProgramWindows(window);
  window->show();
  window->raise();
  window->activateWindow();
}

void TMain::ViewerHelpClick() {
  // An empty path means that neither place holds the manual. The test below stops there, so
  // OpenDocument is called only with a file that ManualPath has found.
  const QString path = ManualPath(FileNameToQt(startDirectory_), QCoreApplication::applicationDirPath());
  // A missing manual is not reported; one that no program would open is named for the user to open.
  if (path.isEmpty() || dialogs_.OpenDocument(path)) return;
  dialogs_.ShowMessage(this, QString::fromUtf8(kMsgNoHelpViewer).arg(path));
}

}  // namespace tonplot
