#pragma once
// Every service as a fake or a recorder, for a game run with no devices and
// no disk: tests, fuzzing and benchmarks. The log is the caller's, so it can
// be a quiet one where millions of runs would fill a recorder; `realHttp`
// and `realSaves`, when given, stand in for their fakes.
#include "platform/runtime/fakes.h"
#include "platform/runtime/memory_save_store.h"
#include "platform/runtime/recording_audio.h"
#include "platform/runtime/services.h"
#include "platform/services/browser.h"
#include "platform/services/credentials.h"
#include "platform/services/curl_http.h"

namespace kl {

struct OfflineServices {
    explicit OfflineServices(DebugLog& log, OsKind kind = OsKind::Desktop, HttpClient* realHttp = nullptr,
                             SaveStoreService* realSaves = nullptr)
        : os{kind}, services{realSaves ? *realSaves : saves,
                             credentials,
                             realHttp ? *realHttp : http,
                             audio,
                             ads,
                             text,
                             os,
                             browser,
                             log} {}
    OfflineServices(const OfflineServices&) = delete;
    OfflineServices& operator=(const OfflineServices&) = delete;

    MemorySaveStore saves;
    MemoryCredentials credentials;
    FakeHttp http;
    RecordingAudio audio;
    FakeAdSdk ads;
    QueuedTextInput text;
    FixedOs os;
    RecordingBrowser browser;
    Services services;
};

}  // namespace kl
