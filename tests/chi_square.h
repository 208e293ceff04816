// Pearson's chi-square test of counts against equal expected frequencies,
// for the tests of the program's random choices.

#ifndef TORMAL_TESTS_CHI_SQUARE_H_
#define TORMAL_TESTS_CHI_SQUARE_H_

#include <cmath>
#include <vector>

namespace tormal {

// The statistic for counts that should be equal across the cells.
inline double chi_square(const std::vector<long>& counts) {
  double total = 0;
  for (long c : counts) total += static_cast<double>(c);
  const double expected = total / static_cast<double>(counts.size());
  double sum = 0;
  for (long c : counts) {
    const double d = static_cast<double>(c) - expected;
    sum += d * d / expected;
  }
  return sum;
}

// The value that the statistic of a fair source exceeds with probability
// one in a million, for cells - 1 degrees of freedom (the Wilson-Hilferty
// approximation, close enough at the sizes used here). The tests use fixed
// seeds, so a fair program passes every time; the low rate means a pass
// was never luck to begin with.
inline double chi_square_limit(std::size_t cells) {
  const double k = static_cast<double>(cells - 1);
  const double z = 4.753;  // the standard normal's upper 1e-6 point
  const double h = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

}  // namespace tormal

#endif  // TORMAL_TESTS_CHI_SQUARE_H_
