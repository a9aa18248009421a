#pragma once
// Stand-in for the framework's printer service: the printer devices and the active one.
// This headless system has one device whose resolution tests may change.
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace fmx {

enum TPrinterOrientation : rtl::Byte { poPortrait, poLandscape };

class TPrinterDevice {
 public:
  // Horizontal (X) and vertical (Y) resolution in dots per inch; 72 x 72 at start.
  rtl::TPoint ActiveDPI() const { return FActiveDPI; }
  void SetActiveDPI(const rtl::TPoint& Value) { FActiveDPI = Value; }

 private:
  rtl::TPoint FActiveDPI{72, 72};
};

class TPrinter {
 public:
  // The device printed to; never nil.
  TPrinterDevice* ActivePrinter() { return &FDevice; }

 private:
  TPrinterDevice FDevice;
};

// The process's printer.
TPrinter* Printer();

}  // namespace fmx
