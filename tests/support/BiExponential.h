// A bi-exponential current (exp(-t/decay) - exp(-t/rise) from its onset), scaled to 1 at its top.
#pragma once

#include <cmath>

namespace testsupport {

struct BiExponential {
  double rise = 1.0, decay = 10.0;  // time constants, decay > rise, in the unit t is given in

  // When it reaches its top, after its onset.
  double TopTime() const { return rise * decay / (decay - rise) * std::log(decay / rise); }
  // Its value t after its onset; 0 before.
  double operator()(double t) const { return t > 0.0 ? Raw(t) / Raw(TopTime()) : 0.0; }

 private:
  double Raw(double t) const { return std::exp(-t / decay) - std::exp(-t / rise); }
};

}  // namespace testsupport
