#pragma once

#include <QButtonGroup>
#include <QString>

class QGroupBox;

// A group box of radio buttons used as one choice with an item index, where -1 means
// that no item is chosen (a state the settings may ask for).
class TRadioGroup {
 public:
  explicit TRadioGroup(QGroupBox* box);

  [[nodiscard]] int Count() const;
  // -1 when no item is chosen.
  [[nodiscard]] int ItemIndex() const;
  // Out-of-range values are held at the nearest end: -1 or the last item.
  void SetItemIndex(int index);
  // Empty for an index outside the items.
  [[nodiscard]] QString ItemCaption(int index) const;

 private:
  QButtonGroup group_;
};
