#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "core/response/response_slot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tonplot {

class ColorPanel;
class StateDisplay;
class TypedLengthLimit;
struct FieldResult;
class UserDialogs;

// The response settings window: one slot's limits, offset, smoothing, colours, shown curves,
// legend, manual editing, saving and Clear. Stays on top, never modal, only hidden and shown.
class TSettings : public QWidget {
  Q_OBJECT

 public:
  TSettings(StateDisplay& main, UserDialogs& dialogs, QWidget* parent = nullptr);

  // Copies SettingsSlot into the controls through their handlers, in an order that ends the
  // mouse editing of another slot; the window is neither shown nor hidden.
  void CopySettingsSlot();

  // The handlers of the controls (keys are Qt::Key values).
  void EditFminExit();
  void EditFminKeyDown(int key);
  void EditFmaxExit();
  void EditFmaxKeyDown(int key);
  void OffsetExit();
  void OffsetKeyDown(int key);
  void SmoonChange(int index);
  void CheckMagClick();
  void CheckPhaseClick();
  void CheckLegendClick();
  void LegendChange();
  void Panel1Click();
  void Panel2Click();
  void ClearButtonClick();
  void Button1Click();
  void CheckEditMagClick();
  void CheckEditPhaseClick();
  void SaveButtonClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildRangeBox();
  void BuildColorBox();
  void BuildEditBox();
  void BuildShowBox();
  void BuildLegendBox();
  // The slot the window shows, or null before any settings button was clicked.
  ResponseSlot* Slot();
  int SlotIndex();
  void Redraw();
  void ShowMessage(const std::string& text);
  void SetOffsetText(const std::string& text);
  void SetFieldText(QLineEdit* edit, const std::string& text);
  // Shows the field's accepted text and redraws, or the message of a rejected one.
  void FinishField(QLineEdit* edit, const FieldResult& result);
  // Runs the colour dialog on the colour chosen last; a confirmed colour fills the swatch.
  std::optional<TColor> ChooseSwatchColor(ColorPanel* swatch);

  StateDisplay& main_;
  UserDialogs& dialogs_;
  // The colour the colour dialog opens on: the one chosen last, black at first.
  TColor lastColor_ = clBlack;

  QLineEdit* editFmin_ = nullptr;
  QLineEdit* editFmax_ = nullptr;
  QLineEdit* offset_ = nullptr;
  TypedLengthLimit* offsetLimit_ = nullptr;
  QComboBox* smoon_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  ColorPanel* panel1_ = nullptr;
  ColorPanel* panel2_ = nullptr;
  QCheckBox* checkEditMag_ = nullptr;
  QCheckBox* checkEditPhase_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QCheckBox* checkMag_ = nullptr;
  QCheckBox* checkPhase_ = nullptr;
  QCheckBox* checkLegend_ = nullptr;
  QLineEdit* legend_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace tonplot
