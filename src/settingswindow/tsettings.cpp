/*
 * Runs the window that edits one response slot of the main window's state, the one selected by
 * SettingsSlot. CopySettingsSlot fills the controls from that slot, and the controls' handlers
 * write changes straight back into it and ask the main window to redraw. The range and offset
 * fields go through text-based apply and step functions first, which may refuse a value. Setting a
 * control from the program can also run its handler, so the order of the steps matters when the
 * window is filled. Closing only hides the window.
 */
#include "settingswindow/tsettings.h"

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

#include "interaction/manual_editing.h"
#include "rangecalc/range_fields.h"
#include "widgets/state_display.h"
#include "widgets/color_panel.h"
#include "widgets/event_filters.h"
#include "widgets/floppy_icon.h"
#include "widgets/typed_length_limit.h"
#include "widgets/user_dialogs.h"
#include "widgets/window_style.h"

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
  // The state is set before the caller connects toggled, so building the window runs no handler.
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

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

// Keeps references to the main window and the dialogs, so both must outlive this window. The
// values put in while building are only initial ones; a slot's own values arrive with
// CopySettingsSlot.
TSettings::TSettings(StateDisplay& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_main(main),
      m_dialogs(dialogs) {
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
  m_button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("Close"), 152, 264, 89, 25, this);
  connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  UseCompactMarks(this);
}

void TSettings::BuildRangeBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("RangeBox"), QStringLiteral("Data Range"), 8, 8, 129, 185, this);
  MakeLabel(QStringLiteral("LabelFMin"), QStringLiteral("Fmin = "), 12, 28, box);
  m_editFmin = PlacedEdit(box, "EditFmin", "20", 56, 24, 41, 17);
  // The 28 repeats the top of the "Fmin = " label, so the two numbers have to be changed together;
  // the other fields follow the same pattern.
  LineUpWithLabel(m_editFmin, 28);
  MakeLabel(QStringLiteral("Label16"), QStringLiteral("Hz"), 100, 28, box);
  MakeLabel(QStringLiteral("LabelFmax"), QStringLiteral("Fmax = "), 12, 60, box);
  m_editFmax = PlacedEdit(box, "EditFmax", "20000", 56, 56, 41, 17);
  LineUpWithLabel(m_editFmax, 60);
  MakeLabel(QStringLiteral("Label17"), QStringLiteral("Hz"), 100, 60, box);
  MakeLabel(QStringLiteral("LabelOffset"), QStringLiteral("Offset = "), 12, 92, box);
  m_offset = PlacedEdit(box, "Offset", "0.0", 56, 88, 41, 17);
  LineUpWithLabel(m_offset, 92);
  m_offsetLimit = new TypedLengthLimit(4, m_offset);
  m_offset->setValidator(m_offsetLimit);
  MakeLabel(QStringLiteral("Label21"), QStringLiteral("dB"), 100, 92, box);
  MakeLabel(QStringLiteral("LabelSmoon"), QStringLiteral("Smooth."), 12, 124, box);
  m_smoon = new QComboBox(box);
  m_smoon->setObjectName(QStringLiteral("Smoon"));
  m_smoon->setGeometry(56, 120, 57, 21);
  // The position in this list is stored as SmoothingIndex and looked up in SmoothingHalfWidth, so
  // the order must match that table: "1/3rd" is item 4 and averages 18 grid points on either side.
  m_smoon->addItems({QStringLiteral("none"), QStringLiteral("1/24th"), QStringLiteral("1/12th"),
                     QStringLiteral("1/6th"), QStringLiteral("1/3rd"), QStringLiteral("1/2 "),
                     QStringLiteral("1 oct.")});
  // Nothing is selected until a slot is copied in.
  m_smoon->setCurrentIndex(-1);
  m_clearButton = MakeButton(QStringLiteral("ClearButton"), QStringLiteral("Clear"), 24, 152, 81, 25, box);

  // Enter and the arrow keys act on the field and go no further.
  const auto watch = [this](QLineEdit* edit, void (TSettings::*leave)(), void (TSettings::*keyDown)(int)) {
    // The member pointers let the three fields share one wiring: leaving a field calls its Exit
    // method, and the accepted keys call its KeyDown method.
    WatchLineEdit(
        edit, [this, leave] { (this->*leave)(); },
        [this, keyDown](int key) {
          // Other keys are reported as not handled, so ordinary typing still reaches the field.
          if (!IsArrow(key) && !IsEnter(key)) return false;
          (this->*keyDown)(key);
          return true;
        });
  };
  watch(m_editFmin, &TSettings::EditFminExit, &TSettings::EditFminKeyDown);
  watch(m_editFmax, &TSettings::EditFmaxExit, &TSettings::EditFmaxKeyDown);
  watch(m_offset, &TSettings::OffsetExit, &TSettings::OffsetKeyDown);
  // Only the user's choice is an action; the program's selection (filling the window) is not.
  connect(m_smoon, &QComboBox::activated, this, [this](int index) { SmoonChange(index); });
  connect(m_clearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
}

void TSettings::BuildColorBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("ColorBox"), QStringLiteral("Colors"), 144, 8, 129, 73, this);
  m_panel1 = PlacedSwatch(box, "Panel1", clBlack, 16, 24);
  MakeLabel(QStringLiteral("Label1"), QStringLiteral("Magnitude"), 40, 24, box);
  m_panel2 = PlacedSwatch(box, "Panel2", clRed, 16, 48);
  MakeLabel(QStringLiteral("Label2"), QStringLiteral("Phase"), 40, 48, box);
  connect(m_panel1, &ColorPanel::clicked, this, [this] { Panel1Click(); });
  connect(m_panel2, &ColorPanel::clicked, this, [this] { Panel2Click(); });
}

void TSettings::BuildEditBox() {
  QGroupBox* box =
      MakeGroup(QStringLiteral("EditBox"), QStringLiteral("Manual Edit Responce"), 144, 88, 129, 105, this);
  m_checkEditMag = PlacedCheck(box, "CheckEditMag", "Magnitude", false, 16, 24, 97, 17);
  m_checkEditPhase = PlacedCheck(box, "CheckEditPhase", "Phase", false, 16, 48, 97, 17);
  auto* bevel = new QFrame(box);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(16, 72, 65, 9);
  MakeLabel(QStringLiteral("SaveLabel"), QStringLiteral("Save As..."), 16, 84, box);
  m_saveButton = MakeButton(QStringLiteral("SaveButton"), QString(), 96, 72, 25, 25, box);
  m_saveButton->setIcon(FloppyIcon());
  m_saveButton->setToolTip(QStringLiteral("Save As..."));
  connect(m_checkEditMag, &QCheckBox::toggled, this, [this] { CheckEditMagClick(); });
  connect(m_checkEditPhase, &QCheckBox::toggled, this, [this] { CheckEditPhaseClick(); });
  connect(m_saveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
}

void TSettings::BuildShowBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("ShowBox"), QStringLiteral("Show Diagram"), 8, 200, 105, 89, this);
  m_checkMag = PlacedCheck(box, "CheckMag", "Magnitude", true, 16, 16, 73, 17);
  m_checkPhase = PlacedCheck(box, "CheckPhase", "Phase", true, 16, 40, 73, 17);
  m_checkLegend = PlacedCheck(box, "CheckLegend", "Legend", true, 16, 64, 73, 17);
  connect(m_checkMag, &QCheckBox::toggled, this, [this] { CheckMagClick(); });
  connect(m_checkPhase, &QCheckBox::toggled, this, [this] { CheckPhaseClick(); });
  connect(m_checkLegend, &QCheckBox::toggled, this, [this] { CheckLegendClick(); });
}

void TSettings::BuildLegendBox() {
  QGroupBox* box = MakeGroup(QStringLiteral("LegendBox"), QStringLiteral("Legend"), 120, 200, 153, 57, this);
  m_legend = PlacedEdit(box, "Legend", "**************************", 16, 24, 121, 17);
  // Connected after the initial text is set, so that text never becomes a caption. From then on
  // textChanged also fires for text set by the program, unlike textEdited, so CopySettingsSlot can
  // run LegendChange.
  connect(m_legend, &QLineEdit::textChanged, this, [this] { LegendChange(); });
}

// A selection outside the slot array counts as none, so callers only have to test for -1.
int TSettings::SlotIndex() {
  const int i = m_main.state().SettingsSlot;
  return i >= 0 && i < SlotCount ? i : -1;
}

// Points into the main window's state, so writing through it changes the slot itself; null when no
// slot is selected.
ResponseSlot* TSettings::Slot() {
  const int i = SlotIndex();
  return i < 0 ? nullptr : &m_main.state().Slots[static_cast<std::size_t>(i)];
}

void TSettings::Redraw() { m_main.Draw_Box(); }

void TSettings::ShowMessage(const std::string& text) { m_dialogs.ShowMessage(this, QString::fromStdString(text)); }

// The offset field has a limit on typed text, so text from the program is put in through
// SetProgramText together with that limit instead of a plain setText.
void TSettings::SetOffsetText(const std::string& text) {
  SetProgramText(m_offset, m_offsetLimit, QString::fromStdString(text));
}

// SettingsSlot must already name the new slot when this runs, because the handlers set off from
// here write to whichever slot is selected at that moment.
void TSettings::CopySettingsSlot() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const ResponseSlot& s = *slot;
  const CommentLabel& label = m_main.state().Labels[static_cast<std::size_t>(SlotIndex())];
  m_editFmin->setText(QString::fromStdString(SlotFminText(s)));
  m_editFmax->setText(QString::fromStdString(SlotFmaxText(s)));
  SetOffsetText(SlotOffsetText(s));
  // Impedance curves are drawn without an offset.
  m_offset->setEnabled(s.Kind != kKindZma);
  // setChecked raises toggled when the box changes, so the three show handlers may run here. Each
  // writes back the value just read, which leaves the slot as it was and costs a redraw.
  m_checkMag->setChecked(!s.MagHidden);
  m_checkPhase->setChecked(!s.PhaseHidden);
  m_checkLegend->setChecked(label.Visible);
  m_legend->setText(QString::fromStdString(label.Caption));
  // Shows the start of a long caption, since setText leaves the cursor at the end.
  m_legend->setCursorPosition(0);
  m_panel1->setColor(s.MagColor);
  m_panel2->setColor(s.PhaseColor);
  // The slot is re-read: the handlers of the boxes above may have run on it.
  m_checkEditMag->setChecked(slot->EditMag);
  m_checkEditPhase->setChecked(slot->EditPhase);
  // An index without a list item leaves the previous selection standing.
  if (slot->SmoothingIndex >= 0 && slot->SmoothingIndex <= 6) m_smoon->setCurrentIndex(slot->SmoothingIndex);
}

// Lets code shared by the three fields set any of them without bypassing the offset field's own
// route.
void TSettings::SetFieldText(QLineEdit* edit, const std::string& text) {
  if (edit == m_offset) return SetOffsetText(text);
  edit->setText(QString::fromStdString(text));
}

// A refused entry shows its message and leaves the typed text in the field for correction. An
// accepted one is replaced by the text the apply function returned, which may differ from what was
// typed.
void TSettings::FinishField(QLineEdit* edit, const FieldResult& result) {
  if (!result.accepted) return ShowMessage(result.message);
  SetFieldText(edit, result.text);
  Redraw();
}

// A field that still shows its slot's value in force is left alone: applying its rounded text
// again would replace the fraction accepted earlier.
void TSettings::EditFminExit() {
  ResponseSlot* slot = Slot();
  // The other bound is passed as its field shows it, which may be a stepped value not yet applied
  // to the slot.
  if (slot && Text(m_editFmin) != SlotFminText(*slot))
    FinishField(m_editFmin, ApplySlotFmin(*slot, Text(m_editFmin), Text(m_editFmax)));
}

void TSettings::EditFmaxExit() {
  ResponseSlot* slot = Slot();
  if (slot && Text(m_editFmax) != SlotFmaxText(*slot))
    FinishField(m_editFmax, ApplySlotFmax(*slot, Text(m_editFmax), Text(m_editFmin)));
}

void TSettings::OffsetExit() {
  ResponseSlot* slot = Slot();
  if (slot && Text(m_offset) != SlotOffsetText(*slot)) FinishField(m_offset, ApplySlotOffset(*slot, Text(m_offset)));
}

// Enter applies the field at once. An arrow key only rewrites the text, so the slot and the
// diagram stay as they are until Enter is pressed or the field is left. When the step function
// returns nothing, the text stays too.
void TSettings::EditFminKeyDown(int key) {
  if (IsEnter(key)) return EditFminExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotFmin(Text(m_editFmin), Text(m_editFmax), key == Qt::Key_Up)) SetFieldText(m_editFmin, *text);
}

void TSettings::EditFmaxKeyDown(int key) {
  if (IsEnter(key)) return EditFmaxExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotFmax(Text(m_editFmax), Text(m_editFmin), key == Qt::Key_Up)) SetFieldText(m_editFmax, *text);
}

// Works like the two range fields, except that the step depends on the offset alone and not on a
// second field.
void TSettings::OffsetKeyDown(int key) {
  if (IsEnter(key)) return OffsetExit();
  if (!IsArrow(key)) return;
  if (auto text = StepSlotOffset(Text(m_offset), key == Qt::Key_Up)) SetFieldText(m_offset, *text);
}

void TSettings::SmoonChange(int index) {
  ResponseSlot* slot = Slot();
  // A combo box without a selection has index -1, which must not reach the slot.
  if (!slot || index < 0) return;
  // Only the index is stored. SmoothedValue and SmoothedPhase average when a point is read, so
  // choosing "none" later brings back the stored points.
  slot->SmoothingIndex = index;
  Redraw();
}

void TSettings::CheckMagClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  // The box says shown while the slot stores hidden, hence the negation here and in
  // CopySettingsSlot.
  slot->MagHidden = !m_checkMag->isChecked();
  Redraw();
}

void TSettings::CheckPhaseClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  slot->PhaseHidden = !m_checkPhase->isChecked();
  Redraw();
}

void TSettings::CheckLegendClick() {
  if (!Slot()) return;
  // The flag is stored first because showCommentLabel is given only the slot's index.
  m_main.state().Labels[static_cast<std::size_t>(SlotIndex())].Visible = m_checkLegend->isChecked();
  m_main.showCommentLabel(SlotIndex());
  Redraw();
}

void TSettings::LegendChange() {
  if (!Slot()) return;
  // The new caption has to be in the state before fitCommentLabel, which receives the index and
  // not the text.
  m_main.state().Labels[static_cast<std::size_t>(SlotIndex())].Caption = m_legend->text().toStdString();
  m_main.fitCommentLabel(SlotIndex());
  Redraw();
}

// Both swatches share m_lastColor, so the dialog is handed the colour last chosen for either one,
// not the colour the swatch shows. A cancelled dialog returns nullopt and changes neither the
// swatch nor m_lastColor.
std::optional<TColor> TSettings::ChooseSwatchColor(ColorPanel* swatch) {
  const std::optional<TColor> chosen = m_dialogs.ChooseColor(this, m_lastColor);
  if (!chosen) return std::nullopt;
  m_lastColor = *chosen;
  swatch->setColor(*chosen);
  return chosen;
}

void TSettings::Panel1Click() {
  ResponseSlot* slot = Slot();
  // Checked before the dialog opens, so the user is not asked for a colour that no slot could
  // take.
  if (!slot) return;
  const std::optional<TColor> chosen = ChooseSwatchColor(m_panel1);
  if (!chosen) return;
  slot->MagColor = *chosen;
  // Only a new magnitude colour refreshes the comment label; Panel2Click leaves it alone.
  m_main.fitCommentLabel(SlotIndex());
  Redraw();
}

void TSettings::Panel2Click() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<TColor> chosen = ChooseSwatchColor(m_panel2);
  if (!chosen) return;
  slot->PhaseColor = *chosen;
  Redraw();
}

void TSettings::ClearButtonClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  // Read before ClearSlot, which is handed the whole state including SettingsSlot, because
  // showAction still needs the index afterwards.
  const int index = SlotIndex();
  const ActionShown shown = ClearSlot(m_main.state(), index);
  // Hidden before the main window shows the result, so the controls do not stay up with the
  // cleared slot's old values.
  hide();
  m_main.showAction(index, shown);
}

void TSettings::Button1Click() { hide(); }

void TSettings::closeEvent(QCloseEvent* event) {
  hide();
  // Ignoring the event stops Qt from carrying out the close itself, so the window object and its
  // controls stay alive and can be shown again for another slot.
  event->ignore();
}

// Magnitude and phase editing exclude each other, and the callback is how CheckEditClick unchecks
// the other box. If that box was checked, its toggled signal runs CheckEditPhaseClick inside this
// call; if it was already clear, setChecked raises nothing.
void TSettings::CheckEditMagClick() {
  CheckEditClick(m_main.state(), EditTarget::Magnitude, m_checkEditMag->isChecked(),
                 [this] { m_checkEditPhase->setChecked(false); });
}

void TSettings::CheckEditPhaseClick() {
  CheckEditClick(m_main.state(), EditTarget::Phase, m_checkEditPhase->isChecked(),
                 [this] { m_checkEditMag->setChecked(false); });
}

}  // namespace tonplot
