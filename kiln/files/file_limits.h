#pragma once
// The largest file of each kind the game reads, checked against the file's size
// before a byte of it is read: a damaged or planted file of hundreds of
// megabytes costs a log line, not the memory to hold and parse it. Each cap is
// many times what the game's own files of that kind are.
#include <cstddef>

namespace kiln {

enum class FileKind {
    Any,        // no kind of its own: the general cap
    Settings,   // UserDefault.json: a few keys
    Table,      // Config/*.json
    Layout,     // UI/*.json
    Particles,  // *.plist, which may carry their texture inline
    Atlas,      // *.atlas
    Skeleton,   // Ani/*.json
    Shader,     // *.vsh, *.fsh
    Picture,    // *.png, *.jpg (their pixel size is checked from the header too)
    Font,       // *.ttf
};

struct FileLimits {
    static constexpr size_t kAny = 64u << 20;
    static constexpr size_t kSettings = 256u << 10;  // ours: under 100 bytes
    static constexpr size_t kTable = 1u << 20;       // ours: at most a few kilobytes
    static constexpr size_t kLayout = 1u << 20;      // ours: at most 15 KB
    static constexpr size_t kParticles = 4u << 20;   // ours: 3 KB; an inline texture is base64 of gzip
    static constexpr size_t kAtlas = 256u << 10;     // ours: at most 2 KB
    static constexpr size_t kSkeleton = 8u << 20;    // ours: at most 75 KB
    static constexpr size_t kShader = 64u << 10;     // ours: under 1 KB
    static constexpr size_t kPicture = 32u << 20;    // ours: under 100 KB; 4096 x 4096 at most in pixels
    static constexpr size_t kFont = 16u << 20;       // ours: 760 KB

    static constexpr size_t maxBytes(FileKind kind) {
        switch (kind) {
            case FileKind::Settings: return kSettings;
            case FileKind::Table: return kTable;
            case FileKind::Layout: return kLayout;
            case FileKind::Particles: return kParticles;
            case FileKind::Atlas: return kAtlas;
            case FileKind::Skeleton: return kSkeleton;
            case FileKind::Shader: return kShader;
            case FileKind::Picture: return kPicture;
            case FileKind::Font: return kFont;
            case FileKind::Any: break;
        }
        return kAny;
    }
    // "settings", "layout" … for log lines.
    static const char* name(FileKind kind);
};

}  // namespace kiln
