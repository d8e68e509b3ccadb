#include "elastic/ElastFrm.h"

#include "platform/classes/TImage.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"

#include <algorithm>

namespace {
// Tiles at steps of `step` from 0 until `extent` is covered; at least one.
int TileCount(int extent, int step) {
    return std::max(1, (extent + step - 1) / step);
}
} // namespace

void TElasticForm::WriteBkGrndImage(TImage* value) {
    if (FBkGrndImage && FBkGrndImage != value)
        RemoveFreeNotification(FBkGrndImage);
    FBkGrndImage = value;
    FHasBkImage = value != nullptr;
    if (!value)
        return;
    // An image control of another owner may be freed first: be told, so it is not used after.
    FreeNotification(value);
    value->SetVisible(false);
}

bool TElasticForm::HasBackgroundPicture() const {
    return FHasBkImage && FBkGrndImage && FBkGrndImage->Picture()->Width() > 0 &&
           FBkGrndImage->Picture()->Height() > 0;
}

void TElasticForm::PaintBackground(win::HDC DC) {
    if (!HasBackgroundPicture())
        return;
    win::RECT client;
    win::HWND clientWindow = FormClientHandle();
    win::GetClientRect(clientWindow != 0 ? clientWindow : FormHandle(), &client);
    const int W = FBkGrndImage->Picture()->Width();
    const int H = FBkGrndImage->Picture()->Height();
    win::HDC source = FBkGrndImage->Canvas()->Handle();
    if (FBkGrndImage->Align() == alClient) {
        TForm* form = OwnerForm();
        win::StretchBlt(DC, 0, 0, form->Width(), form->Height(), source, 0, 0, W, H, win::SRCCOPY);
        return;
    }
    // Neighbouring tiles overlap by one pixel; a 1-pixel picture still steps by one.
    const int stepX = std::max(W - 1, 1);
    const int stepY = std::max(H - 1, 1);
    const int columns = TileCount(client.right, stepX);
    const int rows = TileCount(client.bottom, stepY);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i)
            win::BitBlt(DC, i * stepX, j * stepY, W, H, source, 0, 0, win::SRCCOPY);
    }
}

win::LRESULT TElasticForm::ClientHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                          win::LPARAM lParam) {
    // The MDI client's own erase does not run over a painted picture.
    if (msg == win::WM_ERASEBKGND && HasBackgroundPicture()) {
        PaintBackground(static_cast<win::HDC>(wParam));
        return 0;
    }
    return win::CallWindowProc(FPrevClientProc, hwnd, msg, wParam, lParam);
}
