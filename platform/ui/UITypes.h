#pragma once
// Values that input, layout and dialogs of controls and forms speak in: mouse buttons and
// the shift state, alignments, modal results, cursors and form positions.
#include "rtl/BaseTypes.h"
#include "rtl/Set.h"

namespace fmx {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// ssDouble marks the second press of a double click.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = rtl::TSet<TShiftStateFlag>;

// How a control places itself in its parent (see TControl::SetAlign).
enum class TAlignLayout { None, Top, Left, Right, Bottom, Client, Contents };

// Virtual keys of the keyboard input (TControl's key hooks).
inline constexpr rtl::Word vkBack = 8;
inline constexpr rtl::Word vkReturn = 13;
inline constexpr rtl::Word vkMenu = 18;  // Alt
inline constexpr rtl::Word vkEscape = 27;
inline constexpr rtl::Word vkSpace = 32;
inline constexpr rtl::Word vkPrior = 33;  // Page Up
inline constexpr rtl::Word vkNext = 34;   // Page Down
inline constexpr rtl::Word vkEnd = 35;
inline constexpr rtl::Word vkHome = 36;
inline constexpr rtl::Word vkLeft = 37;
inline constexpr rtl::Word vkUp = 38;
inline constexpr rtl::Word vkRight = 39;
inline constexpr rtl::Word vkDown = 40;

// What a modal form answered; mrNone while it has not.
using TModalResult = rtl::Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// The pointer's shape over a control.
using TCursor = rtl::Integer;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeWE = -9;

// Where a form places itself when it is shown: where its bounds say, or centred on the screen.
enum class TFormPosition { Designed = 0, ScreenCenter = 4 };

}  // namespace fmx
