/*
 * Fills a small window from one response slot and writes the user's changes back to it. The
 * constructor builds the boxes and connects them, then CopySettingsSlot loads the slot named by
 * SettingsSlot in the main window's state. Handlers look that slot up again each time they run, so
 * a change of SettingsSlot must be followed by CopySettingsSlot before the controls are used. Text
 * fields reach the slot on Enter or when the user leaves them, check boxes and the legend as soon
 * as they change. Accepted changes to the curves or legend end in a redraw of the diagram.
 */
#include "ui/windows/tsettings.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/interaction/manual_editing.h"
#include "core/rangecalc/range_fields.h"
#include "ui/widgets/color_panel.h"
#include "ui/widgets/event_filters.h"
#include "ui/widgets/floppy_icon.h"
#include "ui/widgets/state_display.h"
#include "ui/widgets/typed_length_limit.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/widgets/window_stacking.h"
#include "ui/widgets/window_style.h"

namespace tonplot {

namespace {

QLineEdit* PlacedEdit(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, height);
  edit->setTextMargins(0, 0, 0, 0);
  return edit;
}

QCheckBox* PlacedCheck(QWidget* parent, const char* name, const char* caption, bool checked, int left, int top,
                       int width, int height) {
  auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
  check->setObjectName(QString::fromLatin1(name));
  // The state is set before the caller connects toggled, so no handler runs while the window is
  // being built.
  check->setChecked(checked);
  check->setGeometry(left, top, width, height);
  return check;
}

ColorPanel* PlacedSwatch(QWidget* parent, const char* name, TColor color, int left, int top) {
  auto* panel = new ColorPanel(QString(), parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(left, top, 17, 17);
  panel->setColor(color);
  return panel;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both are
// tested.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

// Builds every control with fixed starting values and reads no slot; CopySettingsSlot must run
// before the window means anything. Both references are kept, so the objects behind them must
// outlive the window. The boxes form two columns within the fixed size: for example, the range box
// ends at 8 + 185 = 193, level with the edit box at 88 + 105 = 193.
TSettings::TSettings(StateDisplay& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      main_(main),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("Settings"));
  setWindowTitle(QStringLiteral("Settings"));
  setFont(UiFont());
  setFixedSize(282, 297);
  move(345, 255);
  BuildRangeBox();
  BuildColorBox();
  BuildEditBox();
  BuildShowBox();
  BuildLegendBox();
  button1_ = MakeButton(QStringLiteral("Button1"), QStringLiteral("Close"), 152, 264, 89, 25, this);
  connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
  UseCompactMarks(this);
}

// Rows are 32 pixels apart, with labels at 28, 60, 92 and 124. The three line edits share one way
// of watching keys and focus, while the list and the button use plain signals.
void TSettings::BuildRangeBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("RangeBox"), QStringLiteral("Data Range"), 8, 8, 129, 185, this);
  MakeLabel(QStringLiteral("LabelFMin"), QStringLiteral("Fmin = "), 12, 28, box);
  editFmin_ = PlacedEdit(box, "EditFmin", "20", 56, 24, 41, 17);
  LineUpWithLabel(editFmin_, 28);
  MakeLabel(QStringLiteral("Label16"), QStringLiteral("Hz"), 100, 28, box);
  MakeLabel(QStringLiteral("LabelFmax"), QStringLiteral("Fmax = "), 12, 60, box);
  editFmax_ = PlacedEdit(box, "EditFmax", "20000", 56, 56, 41, 17);
  LineUpWithLabel(editFmax_, 60);
  MakeLabel(QStringLiteral("Label17"), QStringLiteral("Hz"), 100, 60, box);
  MakeLabel(QStringLiteral("LabelOffset"), QStringLiteral("Offset = "), 12, 92, box);
  offset_ = PlacedEdit(box, "Offset", "0.0", 56, 88, 41, 17);
  LineUpWithLabel(offset_, 92);
  // The user may type at most 4 characters here. The program can show a longer offset only through
  // SetOffsetText, which raises the limit first.
  offsetLimit_ = new TypedLengthLimit(4, offset_);
  offset_->setValidator(offsetLimit_);
  MakeLabel(QStringLiteral("Label21"), QStringLiteral("dB"), 100, 92, box);
  MakeLabel(QStringLiteral("LabelSmoon"), QStringLiteral("Smooth."), 12, 124, box);
  smoon_ = new QComboBox(box);
  smoon_->setObjectName(QStringLiteral("Smoon"));
  smoon_->setGeometry(56, 120, 57, 21);
  // The position in this list is the slot's SmoothingIndex, 0 to 6, so 0 is "none" and 3 is
  // "1/6th". Reordering the entries would change the meaning of stored indices.
  smoon_->addItems({QStringLiteral("none"), QStringLiteral("1/24th"), QStringLiteral("1/12th"), QStringLiteral("1/6th"),
                    QStringLiteral("1/3rd"), QStringLiteral("1/2 "), QStringLiteral("1 oct.")});
  // Nothing is selected until CopySettingsSlot puts in the slot's index.
  smoon_->setCurrentIndex(-1);
  clearButton_ = MakeButton(QStringLiteral("ClearButton"), QStringLiteral("Clear"), 24, 152, 81, 25, box);

  // Enter and the arrow keys act on the field and go no further.
  const auto watch = [this](QLineEdit* edit, void (TSettings::*leave)(), void (TSettings::*keyDown)(int)) {
    WatchLineEdit(
        edit, [this, leave] { (this->*leave)(); },
        [this, keyDown](int key) {
          // False passes the key on to the field, so digits and editing keys still work as typing.
          if (!IsArrow(key) && !IsEnter(key)) return false;
          (this->*keyDown)(key);
          return true;
        });
  };
  watch(editFmin_, &TSettings::EditFminExit, &TSettings::EditFminKeyDown);
  watch(editFmax_, &TSettings::EditFmaxExit, &TSettings::EditFmaxKeyDown);
  watch(offset_, &TSettings::OffsetExit, &TSettings::OffsetKeyDown);
  // Only the user's choice is an action; the program's selection (filling the window) is not.
  connect(smoon_, &QComboBox::activated, this, [this](int index) { SmoonChange(index); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
}

void TSettings::BuildColorBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("ColorBox"), QStringLiteral("Colors"), 144, 8, 129, 73, this);
  panel1_ = PlacedSwatch(box, "Panel1", clBlack, 16, 24);
  MakeLabel(QStringLiteral("Label1"), QStringLiteral("Magnitude"), 40, 24, box);
  panel2_ = PlacedSwatch(box, "Panel2", clRed, 16, 48);
  MakeLabel(QStringLiteral("Label2"), QStringLiteral("Phase"), 40, 48, box);
  connect(panel1_, &ColorPanel::clicked, this, [this] { Panel1Click(); });
  connect(panel2_, &ColorPanel::clicked, this, [this] { Panel2Click(); });
}

void TSettings::BuildEditBox() {
  QGroupBox* box =
      MakeGroup(QStringLiteral("EditBox"), QStringLiteral("Manual Edit Responce"), 144, 88, 129, 105, this);
  checkEditMag_ = PlacedCheck(box, "CheckEditMag", "Magnitude", false, 16, 24, 97, 17);
  checkEditPhase_ = PlacedCheck(box, "CheckEditPhase", "Phase", false, 16, 48, 97, 17);
  auto* bevel = new QFrame(box);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(16, 72, 65, 9);
  MakeLabel(QStringLiteral("SaveLabel"), QStringLiteral("Save As..."), 16, 84, box);
  saveButton_ = MakeButton(QStringLiteral("SaveButton"), QString(), 96, 72, 25, 25, box);
  saveButton_->setIcon(FloppyIcon());
  saveButton_->setToolTip(QStringLiteral("Save As..."));
  // The signal is toggled rather than clicked, so the handlers also run when the program changes a
  // box. CopySettingsSlot and the unticking of the other box depend on that.
  connect(checkEditMag_, &QCheckBox::toggled, this, [this] { CheckEditMagClick(); });
  connect(checkEditPhase_, &QCheckBox::toggled, this, [this] { CheckEditPhaseClick(); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
}

void TSettings::BuildShowBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("ShowBox"), QStringLiteral("Show Diagram"), 8, 200, 105, 89, this);
  checkMag_ = PlacedCheck(box, "CheckMag", "Magnitude", true, 16, 16, 73, 17);
  checkPhase_ = PlacedCheck(box, "CheckPhase", "Phase", true, 16, 40, 73, 17);
  checkLegend_ = PlacedCheck(box, "CheckLegend", "Legend", true, 16, 64, 73, 17);
  connect(checkMag_, &QCheckBox::toggled, this, [this] { CheckMagClick(); });
  connect(checkPhase_, &QCheckBox::toggled, this, [this] { CheckPhaseClick(); });
  connect(checkLegend_, &QCheckBox::toggled, this, [this] { CheckLegendClick(); });
}

void TSettings::BuildLegendBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("LegendBox"), QStringLiteral("Legend"), 120, 200, 153, 57, this);
  legend_ = PlacedEdit(box, "Legend", "**************************", 16, 24, 121, 17);
  // The signal also fires for setText, so filling the window runs LegendChange. Connecting after
  // the starting text keeps that text out of the slot's label.
  connect(legend_, &QLineEdit::textChanged, this, [this] { LegendChange(); });
}

// Checks SettingsSlot against the array bounds, so that callers can index Slots and Labels with
// the result. Anything below 0 or from SlotCount upwards gives -1.
int TSettings::SlotIndex() {
  const int i = main_.state().SettingsSlot;
  return i >= 0 && i < SlotCount ? i : -1;
}

// Points straight into the main window's state, so writes through it change the slot itself.
// Callers must handle null, and a non-null result also means that SlotIndex is a valid index into
// Labels.
ResponseSlot* TSettings::Slot() {
  const int i = SlotIndex();
  return i < 0 ? nullptr : &main_.state().Slots[static_cast<std::size_t>(i)];
}

void TSettings::Redraw() { main_.Draw_Box(); }

void TSettings::ShowMessage(const std::string& text) { dialogs_.ShowMessage(this, QString::fromStdString(text)); }

void TSettings::SetOffsetText(const std::string& text) {
  SetProgramText(offset_, offsetLimit_, QString::fromStdString(text));
}

// Setting the limits and offset runs no handler, because those react only to keys and focus. A
// check box that changes state, or a legend that changes text, does run its handler, which writes
// the value just shown back to the same slot and redraws. SettingsSlot must therefore already name
// the new slot when this is called.
void TSettings::CopySettingsSlot() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const ResponseSlot& s = *slot;
  const CommentLabel& label = main_.state().Labels[static_cast<std::size_t>(SlotIndex())];
  editFmin_->setText(QString::fromStdString(SlotFminText(s)));
  editFmax_->setText(QString::fromStdString(SlotFmaxText(s)));
  SetOffsetText(SlotOffsetText(s));
  // Impedance curves are drawn without an offset.
  offset_->setEnabled(s.Kind != kKindZma);
  checkMag_->setChecked(!s.MagHidden);
  checkPhase_->setChecked(!s.PhaseHidden);
  checkLegend_->setChecked(label.Visible);
  legend_->setText(QString::fromStdString(label.Caption));
  // setText leaves the cursor at the end, which would scroll a long caption out of view at its
  // start.
  legend_->setCursorPosition(0);
  panel1_->setColor(s.MagColor);
  panel2_->setColor(s.PhaseColor);
  // The slot is re-read: the handlers of the boxes above may have run on it.
  checkEditMag_->setChecked(slot->EditMag);
  checkEditPhase_->setChecked(slot->EditPhase);
  // The bounds match the seven entries built in BuildRangeBox. Selecting here does not emit
  // activated, so SmoonChange does not run.
  if (slot->SmoothingIndex >= 0 && slot->SmoothingIndex <= 6) smoon_->setCurrentIndex(slot->SmoothingIndex);
}

// The offset field takes its own path because its validator limits the length; the other fields
// have no validator.
void TSettings::SetFieldText(QLineEdit* edit, const std::string& text) {
  if (edit == offset_) return SetOffsetText(text);
  edit->setText(QString::fromStdString(text));
}

// A rejected value leaves the typed text in the field and the diagram as it was. An accepted one
// is replaced by the text in the result, which may be written differently from what was typed.
void TSettings::FinishField(QLineEdit* edit, const FieldResult& result) {
  if (!result.accepted) return ShowMessage(result.message);
  SetFieldText(edit, result.text);
  Redraw();
}

// A field that still shows its slot's value in force is left alone: applying its rounded text
// again would replace the fraction accepted earlier.
void TSettings::EditFminExit() {
  ResponseSlot* slot = Slot();
  // The upper limit is passed as the text now in its field, which may not have been applied to the
  // slot yet.
  if (slot && Text(editFmin_) != SlotFminText(*slot))
    FinishField(editFmin_, ApplySlotFmin(*slot, Text(editFmin_), Text(editFmax_)));
}

void TSettings::EditFmaxExit() {
  ResponseSlot* slot = Slot();
  if (slot && Text(editFmax_) != SlotFmaxText(*slot))
    FinishField(editFmax_, ApplySlotFmax(*slot, Text(editFmax_), Text(editFmin_)));
}

void TSettings::OffsetExit() {
  ResponseSlot* slot = Slot();
  if (slot && Text(offset_) != SlotOffsetText(*slot)) FinishField(offset_, ApplySlotOffset(*slot, Text(offset_)));
}

// Enter applies the field just as leaving it does. An arrow only steps the text, Up being true for
// the step function; the slot and diagram stay unchanged until Enter or until the user leaves the
// field. If no stepped text comes back, the field keeps its own.
void TSettings::EditFminKeyDown(int key) {
  if (IsEnter(key)) return EditFminExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotFmin(Text(editFmin_), Text(editFmax_), key == Qt::Key_Up)) SetFieldText(editFmin_, *text);
}

void TSettings::EditFmaxKeyDown(int key) {
  if (IsEnter(key)) return EditFmaxExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotFmax(Text(editFmax_), Text(editFmin_), key == Qt::Key_Up)) SetFieldText(editFmax_, *text);
}

// Works like the two limits, but the new text goes through SetFieldText to the length limit, so a
// step to a longer text such as "-10.5" still fits.
void TSettings::OffsetKeyDown(int key) {
  if (IsEnter(key)) return OffsetExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotOffset(Text(offset_), key == Qt::Key_Up)) SetFieldText(offset_, *text);
}

void TSettings::SmoonChange(int index) {
  ResponseSlot* slot = Slot();
  // A negative index is Qt's value for no selection and must not be stored.
  if (!slot || index < 0) return;
  slot->SmoothingIndex = index;
  Redraw();
}

void TSettings::CheckMagClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  // The slot stores the opposite of the tick: a ticked box gives MagHidden false. CopySettingsSlot
  // inverts it again.
  slot->MagHidden = !checkMag_->isChecked();
  Redraw();
}

void TSettings::CheckPhaseClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  slot->PhaseHidden = !checkPhase_->isChecked();
  Redraw();
}

// Visibility belongs to the label in Labels, not to the slot, so the slot is only checked for
// existence. The label is updated before the diagram is redrawn.
void TSettings::CheckLegendClick() {
  if (!Slot()) return;
  main_.state().Labels[static_cast<std::size_t>(SlotIndex())].Visible = checkLegend_->isChecked();
  main_.showCommentLabel(SlotIndex());
  Redraw();
}

// Runs for each change of the text, so the label and diagram follow the typing without Enter.
void TSettings::LegendChange() {
  if (!Slot()) return;
  main_.state().Labels[static_cast<std::size_t>(SlotIndex())].Caption = legend_->text().toStdString();
  main_.fitCommentLabel(SlotIndex());
  Redraw();
}

// Both swatches share lastColor_, so a colour picked for the magnitude is where the dialog opens
// for the phase. Cancelling returns no value and leaves the swatch and lastColor_ alone. The
// caller stores the colour in the slot.
std::optional<TColor> TSettings::ChooseSwatchColor(ColorPanel* swatch) {
  const std::optional<TColor> chosen = dialogs_.ChooseColor(this, lastColor_);
  if (!chosen) return std::nullopt;
  lastColor_ = *chosen;
  swatch->setColor(*chosen);
  return chosen;
}

void TSettings::Panel1Click() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<TColor> chosen = ChooseSwatchColor(panel1_);
  if (!chosen) return;
  slot->MagColor = *chosen;
  // Only the magnitude colour is followed by a call for the comment label; the phase colour needs
  // just the redraw.
  main_.fitCommentLabel(SlotIndex());
  Redraw();
}

void TSettings::Panel2Click() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<TColor> chosen = ChooseSwatchColor(panel2_);
  if (!chosen) return;
  slot->PhaseColor = *chosen;
  Redraw();
}

// The index is taken once, before clearing, so that ClearSlot and showAction work on the same
// slot. The window is hidden before the result is shown, and its controls keep their old contents
// until CopySettingsSlot runs again.
void TSettings::ClearButtonClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const int index = SlotIndex();
  const ActionShown shown = ClearSlot(main_.state(), index);
  hide();
  main_.showAction(index, shown);
}

void TSettings::Button1Click() { hide(); }

// Ignoring the event after hiding keeps the window object, which TMain::settings hands out again
// at the next click.
void TSettings::closeEvent(QCloseEvent* event) {
  hide();
  event->ignore();
}

// The Close button, the title bar and Clear all hide the window, so work that must follow any of
// them belongs here.
void TSettings::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  EndAboveProgramWindows(this);
}

// The callback unticks the other box. If that box was ticked, its toggled signal runs
// CheckEditPhaseClick with false inside this call, so the two handlers can nest.
void TSettings::CheckEditMagClick() {
  CheckEditClick(main_.state(), EditTarget::Magnitude, checkEditMag_->isChecked(),
                 [this] { checkEditPhase_->setChecked(false); });
}

void TSettings::CheckEditPhaseClick() {
  CheckEditClick(main_.state(), EditTarget::Phase, checkEditPhase_->isChecked(),
                 [this] { checkEditMag_->setChecked(false); });
}

}  // namespace tonplot
