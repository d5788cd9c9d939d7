// One currency account: the balance and the running total ever added, both capped.
// Accounts grow only through AddCurrency and shrink only through TryToSpendCurrency.
#pragma once

#include <string>
#include <utility>

#include "game/core/config_types.h"

namespace bastivor {

class CurrencyProfile {
 public:
  CurrencyProfile(double startingValue, ::bastivor::CurrencyType currencyType);

  void AddCurrency(double currency);
  bool CanAfford(double cost) const;
  bool TryToSpendCurrency(double cost);
  // Gold only: back to the configured starting gold with nothing earned. Others: nothing.
  void Reset();
  // Gold only: clears the gold earned in this world, keeping the balance. Others: nothing.
  void ResetWorldTotal();

  // The profile's account of this type, or none for a value outside the three.
  static CurrencyProfile* GetCurrencyProfile(::bastivor::CurrencyType currencyType);

  double Amount() const { return amount; }
  double TotalGained() const { return totalGained; }
  ::bastivor::CurrencyType Type() const { return currencyType; }
  double maxValue() const { return maxValue_; }
  void setMaxValue(double value) { maxValue_ = value; }
  const std::string& Icon() const { return icon_; }
  void setIcon(std::string icon) { icon_ = std::move(icon); }

  // Stored in the save file. Written directly only by the profile's loader.
  double amount = 0;
  double totalGained = 0;

 private:
  ::bastivor::CurrencyType currencyType;
  double maxValue_;
  std::string icon_;
};

}  // namespace bastivor
