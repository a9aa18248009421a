#pragma once
// Internal to graphics/drawing: the text rules the drawing object and the retargeted
// graphics share.
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

namespace vkozrl {

// AText goes to the HTML engine: HTML is allowed and the text looks like markup.
inline bool IsHTMLText(const rtl::String& AText, bool ASupportHTML) {
  return ASupportHTML && TVKOZRLUtils::IsHTML(AText);
}

// ARect grown from its top-left corner to at least AMinWidth x AMinHeight; a minimum of -1
// or below leaves that side as it is.
inline TRectF TextRectAtLeast(const TRectF& ARect, rtl::Single AMinWidth, rtl::Single AMinHeight) {
  TRectF r = ARect;
  if (AMinHeight > -1 && r.Height() < AMinHeight) r.Bottom = r.Top + AMinHeight;
  if (AMinWidth > -1 && r.Width() < AMinWidth) r.Right = r.Left + AMinWidth;
  return r;
}

}  // namespace vkozrl
