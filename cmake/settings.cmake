# Build settings: placeholders, none of them a real credential. Override with -D.
set(KL_PROMO_CODE1 "111111111" CACHE STRING "First built-in promotional code (nine digits)")
set(KL_PROMO_CODE2 "222222222" CACHE STRING "Second built-in promotional code (nine digits)")
set(KL_PROMO_CODE3 "333333333" CACHE STRING "Third built-in promotional code (nine digits)")
set(KL_PASSWORD_PLACEHOLDER "pass" CACHE STRING "Default account password until one is registered (four letters)")
set(KL_WEBSITE_URL "https://kiraloom.example/" CACHE STRING "The maker's web site (credits link)")
# The online hosts: the account server of `make serve` on this machine.
set(KL_MAKER_HOST "http://127.0.0.1:8765" CACHE STRING "Account, redeem and news host (env KIRALOOM_MAKER_HOST)")
set(KL_EXPORT_HOST "http://127.0.0.1:8765" CACHE STRING "Character exchange host (env KIRALOOM_EXPORT_HOST)")
set(KL_AD_APP_ANDROID "kl-android-app-placeholder" CACHE STRING "Ad SDK application id, Android")
set(KL_AD_UNIT_ANDROID "kl-android-rewarded-placeholder" CACHE STRING "Rewarded video unit, Android")
set(KL_AD_APP_IOS "kl-ios-app-placeholder" CACHE STRING "Ad SDK application id, iOS")
set(KL_AD_UNIT_IOS "kl-ios-rewarded-placeholder" CACHE STRING "Rewarded video unit, iOS")
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
