#pragma once
// The native back end: draws on a native graphics context handed over from outside (a
// printer's PDF page, a window's context). Until a context is handed over it draws as the
// general back end does, on the owner's canvas (nothing without one). The shape rules are
// the shape base's (FMX.VKOZRLGraphics.Shapes.h). Text is drawn with the context's own
// font options whatever the quality; passes, print output and the special pen need nothing
// from a context handed over.
#include "graphics/backends/FMX.VKOZRLGraphics.General.h"
#include "platform/ui/PaintContext.h"

namespace ios {
class CGContext;
}

namespace vkozrl {

class TVKOZRLGraphicsContextNative : public TVKOZRLGraphicsContextGeneral {
  RTL_CLASS(TVKOZRLGraphicsContextNative, TVKOZRLGraphicsContextGeneral)

 public:
  ~TVKOZRLGraphicsContextNative() override;

  // Later drawing goes to AContext (a reference is kept); nil releases the context. The
  // context handed back is as it was received: the back end's saved states, clips and
  // settings on it are undone. The matrix is relative to the transformation AContext had
  // when it was handed over; states saved on an earlier binding are not restored on a
  // later one.
  void SetNativeContext(ios::CGContext* AContext);
  // The bound context (ios::CGContext*), nil when there is none.
  void* GetNativeCanvas() override;
  // The canvas's scene while no context is bound; nothing for a bound one.
  void BeginScene() override;
  void EndScene() override;

  // Flushes the drawing to the context's surface.
  void Render() override;
  // A scaling applied after the matrix (device units per drawing unit); kept across saved
  // states.
  void SetScale(rtl::Single AScale) override;
  void ResetClip() override;
  // Kept across saved states and bindings.
  void SetAntiAliasing(bool AAntiAliasing) override;
  // The context's save level brings back its anti-aliasing too; this one is kept.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;

 protected:
  TVKOZRLGraphicsContextNative() = default;

  // The bound context; the canvas's scene while none is bound.
  fmx::TPaintContext* PaintTarget() override;
  // Relative to the context's own transformation when it was bound (the canvas's matrix
  // while none is bound); a matrix that cannot be inverted stops drawing until a usable one
  // is set.
  fmx::TMatrix TargetMatrix() override;
  void SetTargetMatrix(const fmx::TMatrix& AMatrix) override;

 private:
  void ReleaseContext();
  void ApplyTransform();

  ios::CGContext* FContext = nullptr;  // one reference held
  fmx::TPaintLevel FBindingLevel;      // the save level taken when the context was bound
  fmx::TMatrix FBaseMatrix;            // the context's own transformation when bound
  fmx::TMatrix FMatrix;
  rtl::Single FScale = 1;
  bool FAntiAliasing = true;
};

}  // namespace vkozrl
