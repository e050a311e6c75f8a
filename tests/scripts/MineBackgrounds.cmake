# The eight play backgrounds, as the asset package holds them, measured over the field (where
# the targets lie: the picture below the top 180 points): each is calm (a low spread of
# lightness), darker than the stone grey's shade #6B6763 so that stones and mice read on it,
# and every two are of different hue families (their mean colours' chromaticities, r and g
# of r + g + b, at least 0.04 apart), so that a level's mine tells from another's.
#   cmake -DMAGICK=.../convert -DPICTURES=.../assets/Image -P MineBackgrounds.cmake
set(kMines 8)
# In ten-thousandths: the most spread, the most mean lightness (Rec. 601 luma of
# #6B6763), the least chromaticity distance (squared).
set(kMostSpread 400)
set(kMostLightness 4060)
set(kLeastDistanceSquared 160000)

foreach(mine RANGE 1 ${kMines})
    set(picture ${PICTURES}/bgPlay_${mine}.jpg)
    # Pictures are rasterised at 2 pixels a point: the field starts 360 pixels down.
    execute_process(
        COMMAND ${MAGICK} ${picture} -crop 1920x920+0+360 +repage -format
                "%[fx:int(10000*standard_deviation)];%[fx:int(10000*(0.299*mean.r+0.587*mean.g+0.114*mean.b))];%[fx:int(10000*mean.r/(mean.r+mean.g+mean.b))];%[fx:int(10000*mean.g/(mean.r+mean.g+mean.b))]"
                info:
        OUTPUT_VARIABLE measures ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot measure ${picture}: ${err}")
    endif()
    list(GET measures 0 spread)
    list(GET measures 1 lightness)
    list(GET measures 2 red_${mine})
    list(GET measures 3 green_${mine})
    if(spread GREATER kMostSpread)
        message(FATAL_ERROR "bgPlay_${mine}.jpg: the field is busy (spread ${spread}, "
                            "at most ${kMostSpread} in ten-thousandths)")
    endif()
    if(lightness GREATER kMostLightness)
        message(FATAL_ERROR "bgPlay_${mine}.jpg: the field is too light for stones to read "
                            "(${lightness}, at most ${kMostLightness} in ten-thousandths)")
    endif()
endforeach()

foreach(first RANGE 1 ${kMines})
    foreach(second RANGE 1 ${kMines})
        if(NOT first LESS second)
            continue()
        endif()
        math(EXPR dr "${red_${first}} - ${red_${second}}")
        math(EXPR dg "${green_${first}} - ${green_${second}}")
        math(EXPR distance "${dr} * ${dr} + ${dg} * ${dg}")
        if(distance LESS kLeastDistanceSquared)
            message(FATAL_ERROR "bgPlay_${first}.jpg and bgPlay_${second}.jpg are of one hue "
                                "(chromaticities ${red_${first}},${green_${first}} and "
                                "${red_${second}},${green_${second}})")
        endif()
    endforeach()
endforeach()
