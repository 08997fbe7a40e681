/*
 * Links two toggles to the stored settings and the audio manager. A switch runs OnToggleSound or
 * OnToggleVibrate, which first stores the value and then applies it. OnOpen goes the other way,
 * from the stored values to the toggles, and through the same handlers the audio manager is
 * brought into line as well.
 */
#include "ui/PanelSettings.h"

#include "audio/AudioManager.h"
#include "flow/Settings.h"
#include "platform/core/Reflect.h"
#include "publisher/ZelvoUtils.h"
#include "ui/UIToggleSwap.h"

KL_REGISTER(PanelSettings, BasePanel) {
    t.Field("mTglSound", &PanelSettings::mTglSound).Field("mTglVibrate", &PanelSettings::mTglVibrate);
    t.Method("OnClickPrivacy", &PanelSettings::OnClickPrivacy);
}

void PanelSettings::OnDestroy() {
    if (UIToggleSwap* sound = mTglSound.Get()) sound->OnSwitch.Unsubscribe(mSoundHandle);
    if (UIToggleSwap* vibrate = mTglVibrate.Get()) vibrate->OnSwitch.Unsubscribe(mVibrateHandle);
}

// The switches are connected on the first opening and stay connected; each opening shows the
// stored values, which runs both handlers once.
void PanelSettings::OnOpen() {
    BasePanel::OnOpen();
    Ref<PanelSettings> self(this);
    UIToggleSwap* sound = mTglSound.Get();
    UIToggleSwap* vibrate = mTglVibrate.Get();
    // The handle doubles as the connected flag: without this test every opening would add another
    // subscription and one switch would run the handler several times.
    if (sound && !mSoundHandle) {
        mSoundHandle = sound->OnSwitch.Subscribe([self](bool on) {
            if (self) self->OnToggleSound(on);
        });
    }
    if (vibrate && !mVibrateHandle) {
        mVibrateHandle = vibrate->OnSwitch.Subscribe([self](bool on) {
            if (self) self->OnToggleVibrate(on);
        });
    }
    Settings* settings = Settings::Instance();
    // Must follow the subscriptions, or the first opening would not reach the handlers. They write
    // back the value just read, so the stored setting does not change.
    if (sound) sound->SetIsOn(settings->GetBool(SettingKey::Toggle_Sound));
    if (vibrate) vibrate->SetIsOn(settings->GetBool(SettingKey::Toggle_Vibrate));
}

void PanelSettings::OnToggleSound(bool pOn) {
    Settings::Instance()->SetBool(SettingKey::Toggle_Sound, pOn);
    // Without an audio manager the choice is still stored.
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundOn(pOn);
}

void PanelSettings::OnToggleVibrate(bool pOn) {
    Settings::Instance()->SetBool(SettingKey::Toggle_Vibrate, pOn);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVibrateOn(pOn);
}

void PanelSettings::OnClickPrivacy() {
    ZelvoUtils::OpenPrivacyURL();
}
