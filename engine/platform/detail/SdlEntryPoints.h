#pragma once
// Every SDL2 entry point the engine calls, without the SDL_ prefix: one list for
// SdlLibrary's members and their look-up. Free of SDL's header, so that a test
// fixture can define stand-ins from it too.
// clang-format off
#define ROOMY_SDL_ENTRY_POINTS(X) \
    X(InitSubSystem) \
    X(QuitSubSystem) \
    X(WasInit) \
    X(GetError) \
    X(GetHint) \
    X(SetHint) \
    X(SetHintWithPriority) \
    X(ResetHint) \
    X(PollEvent) \
    X(WaitEventTimeout) \
    X(CreateWindow) \
    X(DestroyWindow) \
    X(GetWindowFlags) \
    X(GetWindowSize) \
    X(SetRelativeMouseMode) \
    X(SetWindowMinimumSize) \
    X(SetWindowFullscreen) \
    X(SetWindowSize) \
    X(GetWindowPosition) \
    X(SetWindowPosition) \
    X(GetWindowBordersSize) \
    X(GetWindowDisplayIndex) \
    X(GetNumVideoDisplays) \
    X(GetDisplayBounds) \
    X(GetDisplayUsableBounds) \
    X(SetWindowIcon) \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(FreeSurface) \
    X(DisableScreenSaver) \
    X(EnableScreenSaver) \
    X(GetCurrentVideoDriver) \
    X(GL_LoadLibrary) \
    X(GL_SetAttribute) \
    X(GL_CreateContext) \
    X(GL_DeleteContext) \
    X(GL_MakeCurrent) \
    X(GL_GetCurrentContext) \
    X(GL_GetDrawableSize) \
    X(GL_SetSwapInterval) \
    X(GL_SwapWindow) \
    X(GetNumAudioDrivers) \
    X(GetAudioDriver) \
    X(GetCurrentAudioDriver) \
    X(RWFromFile) \
    X(NumJoysticks) \
    X(IsGameController) \
    X(GameControllerOpen) \
    X(GameControllerClose) \
    X(GameControllerGetAttached)
// clang-format on
