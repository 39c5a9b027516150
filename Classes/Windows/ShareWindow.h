#pragma once
// The photo pop-up over the finished cake: one picture made of the pictures of
// all open windows, shown in a snapshot frame, with save ("Button_photos"),
// share ("Button_email") and close ("Button_close").
//
// The photo file is written once per window, to exactly the path the host
// gave, through a temporary file and a rename, on a worker thread so the frame
// does not stall on the encoding; the outcome comes half a second after the
// press. Only once the file
// is there and whole does the window keep its path, hand it to the gallery and
// say it is saved; if the write fails it says the photo could not be saved,
// keeps no path (the next press tries again) and adds nothing to the gallery.
// Sharing asks the grown-ups' check first and then waits for that same file;
// without a file nothing is shared.
//
// The picture is made over the frames after opening, one costly step each
// (PictureStep, in order): first the still of the screen below (its canvas,
// then the still itself, shown under the dim from then on: everything there
// still runs, but it is drawn once instead of every frame), then the photo's
// canvas, the windows' pictures and the framing, then the photo to save,
// drawn and, in a frame of its own with no finger on the screen, read back:
// the only read-back the window makes, in a frame where nothing on screen
// moves. A save asked for before that waits for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Windows/WindowBase.h"
#include "kiln/render/image.h"
#include "kiln/render/sprite.h"

class ShareWindow : public WindowBase {
public:
    static constexpr int kPictureTag = 2;
    static constexpr int kSaveSpriteTag = 1;
    static constexpr int kSaveFailedMessageId = 3;
    // The photo's file is written on a worker and reported this many frames
    // after the press (half a second; a headless run waits for the worker there).
    static constexpr int kPhotoWriteFrames = 30;
    static constexpr float kCloseTime = 0.5f;
    static constexpr const char* kCloseNotification = "WindowShareClose";

    // How a photo file is written; true once the whole file is at `path`.
    // The default encodes a PNG (JPEG for ".jpg") and writes it atomically.
    using PhotoWriter = std::function<bool(const kiln::Image& image, const std::string& path)>;
    // Tests put a failing or slow writer here; an empty one puts the default back.
    static void setPhotoWriter(PhotoWriter writer);

    static ShareWindow* create();
    bool init() override;
    ~ShareWindow() override;

    // This window's own picture (its layout); it hides nothing for it.
    kiln::RenderTexture* getPictureRender() override { return renderLayoutPicture(); }
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    // Renders the composed picture and, the first time, writes it (the argument is not used).
    void saveCapturePicture(const char* unused = nullptr);
    // Hands the written file to the host's gallery.
    void FlushCapturePicture();

    void btnShareCloseCallBack();
    void btnPhotoCallBack();
    void btnFacebookCallBack();
    void onCloseButtonCallback();

    // "" until the file is written and confirmed.
    const std::string& getCapturePath() const { return m_strCapturePath; }
    bool isFlushed() const { return m_bFlushed; }
    // A write was asked for and has not finished yet.
    bool isWriting() const;
    kiln::RenderTexture* getCompositeRender() const { return m_pRenderTexture.get(); }
    // The part of the screen the photo shows, in the frame's shape (design points; it may reach past the sides).
    const kiln::Rect& getPhotoCrop() const { return m_photoCrop; }
    // The still of the screen below, while it stands in for it (null before, and once closing).
    kiln::Sprite* getStillBelow() const { return m_pStillBelow.get(); }
    kiln::Node* getHolder() const { return m_pHolder; }
    kiln::ui::Widget* getPhotoPanel() const { return m_pPanelPhoto; }

    // The steps that make the picture, one a frame, in this order.
    enum class PictureStep {
        MakeStillCanvas,     // the canvas for the still of the screen below
        FreezeScreenBelow,   // the still drawn, and shown instead of that screen
        MakePhotoCanvas,     // the canvas of the framed picture
        MakeWindowsCanvas,   // a canvas made ahead for the windows' pictures
        TakeWindowPictures,  // the windows below draw their pictures
        FramePicture,        // their pictures drawn into the photo's canvas, shown in the frame
        DrawSavePicture,     // the photo to save, 16 bits a pixel, drawn from the framed picture
        ReadSavePicture,     // its pixels read back (waits while a finger is down)
        Done,
    };
    PictureStep getPictureStep() const { return m_ePictureStep; }
    // The photo's pixels are read and kept for writing.
    bool hasSavePixels() const { return m_pSavePixels != nullptr; }

protected:
    // The window's picture shows it as it is.
    void photoSetting(bool) override {}

private:
    struct PhotoWrite;
    struct SavePixels;

    bool initUI();
    void addPictureImg();
    // The picture to save: the framed picture (or, without one, the windows'
    // pictures) drawn into a new 16-bit canvas; null when none can be made.
    kiln::RenderTexture* drawSavePicture();
    // The saved picture's pixels, read from its canvas (logged when they cannot be).
    void readSavePicture();
    // Runs the step due this frame and moves on to the next: the one place the step changes.
    void makePictureStep();
    // Does the step; false when it has to wait for a later frame.
    bool runPictureStep(PictureStep step);
    // Every step not yet done, at once (the window goes with a save asked for).
    void finishPictureNow();
    // The framing, once (also at once, when the window goes before its frame).
    void makePictureOnce();
    // Hands the read pixels to the worker that writes the file.
    void startPhotoWrite(const std::shared_ptr<PhotoWrite>& write);
    void makeCanvas();
    // The pictures of the windows below, taken once.
    void takeWindowPictures();
    void freezeScreenBelow();
    void thawScreenBelow();
    void onExit() override;
    void finishPhotoWrite(const std::shared_ptr<PhotoWrite>& write, bool ok);
    // Makes sure the file exists, then tells `then` whether it does. At most one write per window.
    void requestPhotoFile(std::function<void(bool written)> then);
    void onPhotoWritten(bool ok, const std::string& path);
    void shareAfterGate();
    void popupSavePictureFailedMsgBox();

    kiln::ui::Button* m_pBtnClose = nullptr;
    kiln::ui::Button* m_pBtnPhotos = nullptr;
    kiln::ui::Button* m_pBtnEmail = nullptr;
    kiln::ui::Widget* m_pPanelPhoto = nullptr;
    float m_fVisibleWidth = 0;
    float m_fVisibleHeight = 0;
    kiln::Sprite* m_pHolder = nullptr;
    kiln::RefPtr<kiln::RenderTexture> m_pRenderTexture;
    kiln::Rect m_photoCrop;  // the screen's part the photo shows (design points)
    std::string m_strCapturePath;
    bool m_bFlushed = false;
    bool m_bClosing = false;
    std::shared_ptr<PhotoWrite> m_pWrite;
    bool m_bPictureMade = false;
    PictureStep m_ePictureStep = PictureStep::MakeStillCanvas;
    kiln::RefPtr<kiln::RenderTexture> m_pSaveCanvas;  // drawn a frame before it is read
    std::shared_ptr<const SavePixels> m_pSavePixels;
    std::vector<kiln::RefPtr<kiln::RenderTexture>> m_vecWindowPictures;
    bool m_bHaveWindowPictures = false;
    kiln::RefPtr<kiln::Sprite> m_pStillBelow;
    kiln::RefPtr<kiln::RenderTexture> m_pStillCanvas;  // made a frame before the still is drawn
};
