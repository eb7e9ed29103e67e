<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="World1" tilewidth="80" tileheight="144" tilecount="72" columns="0">
 <grid orientation="orthogonal" width="16" height="16"/>
 <tile id="0">
  <properties>
   <property name="kind" value="ground_top_left"/>
   <property name="template" value="World1/Map1_0"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/00.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="ground_top"/>
   <property name="template" value="World1/Map1_1"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/01.png"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="ground_top_right"/>
   <property name="template" value="World1/Map1_2"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/02.png"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="ground_left"/>
   <property name="template" value="World1/Map1_3"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/03.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="ground_fill"/>
   <property name="template" value="World1/Map1_4"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/04.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="kind" value="ground_right"/>
   <property name="template" value="World1/Map1_5"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/05.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="kind" value="ground_bottom_left"/>
   <property name="template" value="World1/Map1_6"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/06.png"/>
 </tile>
 <tile id="7">
  <properties>
   <property name="kind" value="ground_bottom"/>
   <property name="template" value="World1/Map1_7"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/07.png"/>
 </tile>
 <tile id="8">
  <properties>
   <property name="kind" value="ground_bottom_right"/>
   <property name="template" value="World1/Map1_8"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/08.png"/>
 </tile>
 <tile id="9">
  <properties>
   <property name="kind" value="ground_inner_top_left"/>
   <property name="template" value="World1/Map1_9"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/09.png"/>
 </tile>
 <tile id="10">
  <properties>
   <property name="kind" value="ground_inner_top_right"/>
   <property name="template" value="World1/Map1_10"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/10.png"/>
 </tile>
 <tile id="11">
  <properties>
   <property name="kind" value="ground_single"/>
   <property name="template" value="World1/Map1_11"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/11.png"/>
 </tile>
 <tile id="12">
  <properties>
   <property name="kind" value="slope45_up"/>
   <property name="template" value="World1/Map1_12"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/12.png"/>
 </tile>
 <tile id="13">
  <properties>
   <property name="kind" value="slope45_down"/>
   <property name="template" value="World1/Map1_13"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/13.png"/>
 </tile>
 <tile id="14">
  <properties>
   <property name="kind" value="slope22_up_low"/>
   <property name="template" value="World1/Map1_14"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/14.png"/>
 </tile>
 <tile id="15">
  <properties>
   <property name="kind" value="slope22_up_high"/>
   <property name="template" value="World1/Map1_15"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/15.png"/>
 </tile>
 <tile id="16">
  <properties>
   <property name="kind" value="slope22_down_high"/>
   <property name="template" value="World1/Map1_16"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/16.png"/>
 </tile>
 <tile id="17">
  <properties>
   <property name="kind" value="slope22_down_low"/>
   <property name="template" value="World1/Map1_17"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/17.png"/>
 </tile>
 <tile id="18">
  <properties>
   <property name="kind" value="brick"/>
   <property name="template" value="World1/Map1_18"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/18.png"/>
 </tile>
 <tile id="19">
  <properties>
   <property name="kind" value="brick_coins"/>
   <property name="template" value="World1/Map1_19"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/19.png"/>
 </tile>
 <tile id="20">
  <properties>
   <property name="kind" value="brick_star"/>
   <property name="template" value="World1/Map1_20"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/20.png"/>
 </tile>
 <tile id="21">
  <properties>
   <property name="kind" value="bonus_coin"/>
   <property name="template" value="World1/Map1_21"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/21.png"/>
 </tile>
 <tile id="22">
  <properties>
   <property name="kind" value="bonus_mushroom"/>
   <property name="template" value="World1/Map1_22"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/22.png"/>
 </tile>
 <tile id="23">
  <properties>
   <property name="kind" value="bonus_flower"/>
   <property name="template" value="World1/Map1_23"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/23.png"/>
 </tile>
 <tile id="24">
  <properties>
   <property name="kind" value="bonus_star"/>
   <property name="template" value="World1/Map1_24"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/24.png"/>
 </tile>
 <tile id="25">
  <properties>
   <property name="kind" value="bonus_empty"/>
   <property name="template" value="World1/Map1_25"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/25.png"/>
 </tile>
 <tile id="26">
  <properties>
   <property name="kind" value="hard_block"/>
   <property name="template" value="World1/Map1_26"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/26.png"/>
 </tile>
 <tile id="27">
  <properties>
   <property name="kind" value="crumble_block"/>
   <property name="template" value="World1/Map1_27"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/27.png"/>
 </tile>
 <tile id="28">
  <properties>
   <property name="kind" value="pipe_top_left"/>
   <property name="template" value="World1/Map1_28"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/28.png"/>
 </tile>
 <tile id="29">
  <properties>
   <property name="kind" value="pipe_top_right"/>
   <property name="template" value="World1/Map1_29"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/29.png"/>
 </tile>
 <tile id="30">
  <properties>
   <property name="kind" value="pipe_body_left"/>
   <property name="template" value="World1/Map1_30"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/30.png"/>
 </tile>
 <tile id="31">
  <properties>
   <property name="kind" value="pipe_body_right"/>
   <property name="template" value="World1/Map1_31"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/31.png"/>
 </tile>
 <tile id="32">
  <properties>
   <property name="kind" value="platform_moving_h"/>
   <property name="template" value="World1/Map1_32"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World1/32.png"/>
 </tile>
 <tile id="33">
  <properties>
   <property name="kind" value="platform_moving_v"/>
   <property name="template" value="World1/Map1_33"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World1/33.png"/>
 </tile>
 <tile id="34">
  <properties>
   <property name="kind" value="platform_moving_oneway"/>
   <property name="template" value="World1/Map1_34"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World1/34.png"/>
 </tile>
 <tile id="35">
  <properties>
   <property name="kind" value="platform_falling"/>
   <property name="template" value="World1/Map1_35"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World1/35.png"/>
 </tile>
 <tile id="36">
  <properties>
   <property name="kind" value="oneway_left"/>
   <property name="template" value="World1/Map1_36"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/36.png"/>
 </tile>
 <tile id="37">
  <properties>
   <property name="kind" value="oneway_middle"/>
   <property name="template" value="World1/Map1_37"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/37.png"/>
 </tile>
 <tile id="38">
  <properties>
   <property name="kind" value="oneway_right"/>
   <property name="template" value="World1/Map1_38"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/38.png"/>
 </tile>
 <tile id="39">
  <properties>
   <property name="kind" value="coin"/>
   <property name="template" value="World1/Map1_39"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/39.png"/>
 </tile>
 <tile id="40">
  <properties>
   <property name="kind" value="water_surface"/>
   <property name="template" value="World1/Map1_40"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/40.png"/>
 </tile>
 <tile id="41">
  <properties>
   <property name="kind" value="water_body"/>
   <property name="template" value="World1/Map1_41"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/41.png"/>
 </tile>
 <tile id="42">
  <properties>
   <property name="kind" value="ice"/>
   <property name="template" value="World1/Map1_42"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/42.png"/>
 </tile>
 <tile id="43">
  <properties>
   <property name="kind" value="conveyor_left"/>
   <property name="template" value="World1/Map1_43"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/43.png"/>
 </tile>
 <tile id="44">
  <properties>
   <property name="kind" value="conveyor_right"/>
   <property name="template" value="World1/Map1_44"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/44.png"/>
 </tile>
 <tile id="45">
  <properties>
   <property name="kind" value="trampoline"/>
   <property name="template" value="World1/Map1_45"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/45.png"/>
 </tile>
 <tile id="46">
  <properties>
   <property name="kind" value="spikes_up"/>
   <property name="template" value="World1/Map1_46"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/46.png"/>
 </tile>
 <tile id="47">
  <properties>
   <property name="kind" value="spikes_down"/>
   <property name="template" value="World1/Map1_47"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/47.png"/>
 </tile>
 <tile id="48">
  <properties>
   <property name="kind" value="lava_surface"/>
   <property name="template" value="World1/Map1_48"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/48.png"/>
 </tile>
 <tile id="49">
  <properties>
   <property name="kind" value="lava_body"/>
   <property name="template" value="World1/Map1_49"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/49.png"/>
 </tile>
 <tile id="50">
  <properties>
   <property name="kind" value="start"/>
   <property name="template" value="World1/Map1_50"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/50.png"/>
 </tile>
 <tile id="51">
  <properties>
   <property name="kind" value="checkpoint"/>
   <property name="template" value="World1/Map1_51"/>
  </properties>
  <image width="16" height="32" source="../Sprites/Editor/World1/51.png"/>
 </tile>
 <tile id="52">
  <properties>
   <property name="kind" value="goal_flag"/>
   <property name="template" value="World1/Map1_52"/>
  </properties>
  <image width="32" height="144" source="../Sprites/Editor/World1/52.png"/>
 </tile>
 <tile id="53">
  <properties>
   <property name="kind" value="castle_gate"/>
   <property name="template" value="World1/Map1_53"/>
  </properties>
  <image width="80" height="80" source="../Sprites/Editor/World1/53.png"/>
 </tile>
 <tile id="54">
  <properties>
   <property name="kind" value="passage_enter"/>
   <property name="template" value="World1/Map1_54"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/54.png"/>
 </tile>
 <tile id="55">
  <properties>
   <property name="kind" value="passage_exit"/>
   <property name="template" value="World1/Map1_55"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/55.png"/>
 </tile>
 <tile id="56">
  <properties>
   <property name="kind" value="boss_spawn"/>
   <property name="template" value="World1/Map1_56"/>
  </properties>
  <image width="32" height="32" source="../Sprites/Editor/World1/56.png"/>
 </tile>
 <tile id="57">
  <properties>
   <property name="kind" value="enemy_walker"/>
   <property name="template" value="World1/Map1_57"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/57.png"/>
 </tile>
 <tile id="58">
  <properties>
   <property name="kind" value="enemy_snail"/>
   <property name="template" value="World1/Map1_58"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/58.png"/>
 </tile>
 <tile id="59">
  <properties>
   <property name="kind" value="enemy_flyer"/>
   <property name="template" value="World1/Map1_59"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/59.png"/>
 </tile>
 <tile id="60">
  <properties>
   <property name="kind" value="enemy_hopper"/>
   <property name="template" value="World1/Map1_60"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/60.png"/>
 </tile>
 <tile id="61">
  <properties>
   <property name="kind" value="enemy_thrower"/>
   <property name="template" value="World1/Map1_61"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/61.png"/>
 </tile>
 <tile id="62">
  <properties>
   <property name="kind" value="decoration_1"/>
   <property name="template" value="World1/Map1_62"/>
  </properties>
  <image width="32" height="16" source="../Sprites/Editor/World1/62.png"/>
 </tile>
 <tile id="63">
  <properties>
   <property name="kind" value="decoration_2"/>
   <property name="template" value="World1/Map1_63"/>
  </properties>
  <image width="32" height="48" source="../Sprites/Editor/World1/63.png"/>
 </tile>
 <tile id="64">
  <properties>
   <property name="kind" value="decoration_3"/>
   <property name="template" value="World1/Map1_64"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/64.png"/>
 </tile>
 <tile id="65">
  <properties>
   <property name="kind" value="decoration_4"/>
   <property name="template" value="World1/Map1_65"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/65.png"/>
 </tile>
 <tile id="66">
  <properties>
   <property name="kind" value="decoration_5"/>
   <property name="template" value="World1/Map1_66"/>
  </properties>
  <image width="48" height="24" source="../Sprites/Editor/World1/66.png"/>
 </tile>
 <tile id="67">
  <properties>
   <property name="kind" value="decoration_6"/>
   <property name="template" value="World1/Map1_67"/>
  </properties>
  <image width="48" height="32" source="../Sprites/Editor/World1/67.png"/>
 </tile>
 <tile id="68">
  <properties>
   <property name="kind" value="empty"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/68.png"/>
 </tile>
 <tile id="69">
  <properties>
   <property name="kind" value="empty"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/69.png"/>
 </tile>
 <tile id="70">
  <properties>
   <property name="kind" value="bonus_area_arrival"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/70.png"/>
 </tile>
 <tile id="71">
  <properties>
   <property name="kind" value="bonus_area_return"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World1/71.png"/>
 </tile>
</tileset>
