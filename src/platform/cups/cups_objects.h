#pragma once

#include <cups/cups.h>

#include <memory>

namespace beam::cups {

// libcups objects, each released by its own function when its holder goes, on every
// way out of an exchange.
template <auto release>
struct Release {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};

// Destinations come as arrays, freed with their count (one from cupsGetNamedDest).
class FreeDestinations {
 public:
  explicit FreeDestinations(int count = 1) : count_(count) {}
  void operator()(cups_dest_t* destinations) const { cupsFreeDests(count_, destinations); }

 private:
  int count_;
};

using Connection = std::unique_ptr<http_t, Release<httpClose>>;
using Message = std::unique_ptr<ipp_t, Release<ippDelete>>;
using Destinations = std::unique_ptr<cups_dest_t, FreeDestinations>;
using DestinationInfo = std::unique_ptr<cups_dinfo_t, Release<cupsFreeDestInfo>>;

}  // namespace beam::cups
